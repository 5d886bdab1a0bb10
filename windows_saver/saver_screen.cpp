/*
 * Draws one run's grid in one or more windows and hands the run its passes between frames.
 * OnMonitors or InPreview makes the windows; AddSurface readies each and plans the grid from the
 * first. ReadKey then pumps messages, follows the parent, presents a due frame and sleeps until
 * the next. Messages find the object through the window's user data and set ending_, which ReadKey
 * turns into a single Esc. PeekMessageW sees the calling thread's windows alone, so ReadKey must
 * run on the thread that made them.
 */
#include "windows_saver/saver_screen.h"

#include <algorithm>
#include <cstring>

#include "pixels/builtin_fonts.h"
#include "windows/under_wine.h"

namespace whirligo {

namespace {

constexpr wchar_t kWindowClass[] = L"WhirligoScreensaver";

// The DPI of a window, where Windows can tell it (Windows 10 and later),
// else the screen's.
int DotsPerInch(HWND window) {
  using GetDpiForWindowType = UINT(WINAPI*)(HWND);
  // Looked up at run time, and once, so that the program still starts on a Windows whose
  // user32.dll lacks the function.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowType>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  const HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(window, dc);
  return dpi > 0 ? dpi : 96;
}

void RegisterClassOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // A change of size invalidates the whole client area, so a WM_PAINT follows. With no background
  // brush below, nothing is wiped before Paint covers the window.
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = SaverScreen::WindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  registered = true;
}

// The renderer's pixels (0x00RRGGBB) as a top-down DIB.
BITMAPINFO InfoOf(const VgaScreen& screen) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = screen.Width();
  // A negative height tells GDI that the first row in memory is the top one. At 32 bits a pixel
  // the rows need no padding, so the renderer's buffer can be passed as it is.
  info.bmiHeader.biHeight = -screen.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    auto& monitors = *reinterpret_cast<std::vector<MONITORINFO>*>(list);
    // The primary monitor first: the grid is planned for it.
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
      monitors.insert(monitors.begin(), info);
    } else {
      monitors.push_back(info);
    }
  }
  return TRUE;
}

}  // namespace

SaverScreen::SaverScreen(const StartOptions& options, bool preview, HWND parent)
    : options_(options), preview_(preview), parent_(parent), paced_(options.speed) {
  // Elapsed counts from start_, set as this object is made, so the pace starts at zero.
  paced_.Start(Pace::Nanos{0});
}

std::unique_ptr<SaverScreen> SaverScreen::OnMonitors(const StartOptions& options) {
  std::unique_ptr<SaverScreen> screen(new SaverScreen(options, false, nullptr));
  RegisterClassOnce();
  std::vector<MONITORINFO> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    MONITORINFO whole{};
    whole.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    monitors.push_back(whole);
  }
  // Monitor rectangles are places on the virtual screen and can be negative: one left of the
  // primary, from -1280 to 0, gives x -1280 and width 0 - (-1280) = 1280. The windows are made
  // hidden, and shown once all are measured.
  for (const MONITORINFO& monitor : monitors) {
    const RECT& r = monitor.rcMonitor;
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST, kWindowClass, L"Whirligo", WS_POPUP, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), screen.get());
    if (window != nullptr) screen->AddSurface(window);
  }
  if (screen->surfaces_.empty()) return nullptr;
  for (const auto& surface : screen->surfaces_) ShowWindow(surface->window, SW_SHOW);
  SetForegroundWindow(screen->surfaces_.front()->window);
  SetFocus(screen->surfaces_.front()->window);
  // Windows counts these calls; the destructor's ShowCursor(TRUE) takes this one back.
  ShowCursor(FALSE);
  return screen;
}

std::unique_ptr<SaverScreen> SaverScreen::InPreview(const StartOptions& options, HWND parent) {
  if (!IsWindow(parent)) return nullptr;
  std::unique_ptr<SaverScreen> screen(new SaverScreen(options, true, parent));
  RegisterClassOnce();
  // Wine shows no child of another program's window: there the preview is
  // a window of its own over the parent's client area, owned by the parent
  // and kept in its place.
  screen->overParent_ = UnderWine();
  // overParent_ must be set by now, as ParentArea chooses its coordinates by it. For a child, left
  // and top are 0, so right and bottom are the size.
  const RECT area = screen->ParentArea();
  const HWND window =
      screen->overParent_
          ? CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kWindowClass, L"Whirligo", WS_POPUP | WS_VISIBLE,
                            area.left, area.top, area.right - area.left, area.bottom - area.top, parent, nullptr,
                            GetModuleHandleW(nullptr), screen.get())
          : CreateWindowExW(0, kWindowClass, L"Whirligo", WS_CHILD | WS_VISIBLE, 0, 0, area.right, area.bottom, parent,
                            nullptr, GetModuleHandleW(nullptr), screen.get());
  if (window == nullptr) return nullptr;
  screen->AddSurface(window);
  return screen;
}

RECT SaverScreen::ParentArea() const {
  RECT client{};
  GetClientRect(parent_, &client);
  // A RECT is two points in a row, hence the count of 2: both corners go from the parent's client
  // coordinates to the screen's.
  if (overParent_) MapWindowPoints(parent_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

SaverScreen::~SaverScreen() {
  ending_ = true;
  if (!preview_) ShowCursor(TRUE);
  for (const auto& surface : surfaces_) {
    // Cleared first, so that the messages DestroyWindow sends go to DefWindowProcW and not to an
    // object being destroyed.
    SetWindowLongPtrW(surface->window, GWLP_USERDATA, 0);
    DestroyWindow(surface->window);
  }
}

void SaverScreen::AddSurface(HWND window) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  auto surface = std::make_unique<Surface>();
  surface->window = window;
  surface->screen.SetPixelFormat(kXrgbPixels);
  surface->screen.SetPalette(options_.palette);
  surface->screen.SetFont(BuiltInFont(kCellHeight), kCellHeight);
  surface->screen.SetFont(BuiltInFont(kShortCellHeight), kShortCellHeight);
  surfaces_.push_back(std::move(surface));
  Measure(*surfaces_.back());
  if (surfaces_.size() == 1) {
    // The grid is planned for the primary monitor, in a preview too, so
    // that it shows what the monitor would.
    SaverWindow primary = surfaces_.front()->size;
    // The monitor's width and height replace the preview's own, while the DPI stays the one
    // measured for the preview window.
    if (preview_) {
      const HMONITOR monitor = MonitorFromWindow(parent_, MONITOR_DEFAULTTOPRIMARY);
      MONITORINFO info{};
      info.cbSize = sizeof info;
      if (GetMonitorInfoW(monitor, &info)) {
        primary.width = info.rcMonitor.right - info.rcMonitor.left;
        primary.height = info.rcMonitor.bottom - info.rcMonitor.top;
      }
    }
    plan_ = PlanSaver(primary, options_.fit);
  }
  // Made again with each surface, but from the first one's DPI, so that all windows share one
  // slack.
  pointer_ = PointerWatch(PointerSlackAt(surfaces_.front()->size.dpi));
}

SaverScreen::Surface* SaverScreen::SurfaceOf(HWND window) {
  for (const auto& surface : surfaces_) {
    if (surface->window == window) return surface.get();
  }
  return nullptr;
}

void SaverScreen::Measure(Surface& surface) {
  RECT client{};
  GetClientRect(surface.window, &client);
  surface.size = {static_cast<int>(client.right), static_cast<int>(client.bottom), DotsPerInch(surface.window)};
  surface.whole = true;
}

ScreenSize SaverScreen::ScreenSizeFor(int modeRows) {
  if (plan_.fitted) return plan_.grid;
  return {kColumns, modeRows};
}

void SaverScreen::FollowParent() {
  if (!preview_) return;
  if (!IsWindow(parent_)) {
    ending_ = true;
    return;
  }
  Surface& surface = *surfaces_.front();
  const RECT area = ParentArea();
  RECT now{};
  GetWindowRect(surface.window, &now);
  // A window over the parent compares place and size on the screen. A child moves with its parent,
  // so its size alone counts: from 500 to 652 across and 300 to 412 down it is 152 by 112, and is
  // left alone while the client area is that too.
  if (overParent_ ? !EqualRect(&now, &area)
                  : now.right - now.left != area.right || now.bottom - now.top != area.bottom) {
    MoveWindow(surface.window, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    // MoveWindow is told not to repaint. Measure marks the surface whole, so the next Present
    // draws all of it, even after a move that kept the size.
    Measure(surface);
  }
}

// The surfaces share the grid and the orbit's step, but each has its own placement. With an
// orbitStep of 60, an uptime of 125 gives step 2. A changed placement would leave old pixels
// around the picture, so that surface is drawn whole.
void SaverScreen::Present(const ScreenGrid& grid) {
  // The orbit's place moves the picture alone: a step is a whole picture
  // drawn in its new place, the run's cells the same.
  const OrbitOffset place = OrbitAt(static_cast<long long>(Uptime() / options_.orbitStep));
  for (const auto& surface : surfaces_) {
    const SaverPlacement placement = PlaceSaverPicture(surface->size, plan_, {grid.columns, grid.rows}, place);
    if (!(placement == surface->placement)) {
      surface->placement = placement;
      surface->whole = true;
    }
    surface->screen.SetPicture(placement.picture);
    const std::vector<PixelRect>& changed = surface->screen.Draw(grid);
    const HDC dc = GetDC(surface->window);
    Paint(*surface, dc, changed);
    ReleaseDC(surface->window, dc);
  }
  shown_ = true;
}

void SaverScreen::Paint(Surface& surface, HDC dc, const std::vector<PixelRect>& rects) {
  const VgaScreen& screen = surface.screen;
  const PixelRect& target = surface.placement.target;
  const BITMAPINFO info = InfoOf(screen);
  // Taken before surface.whole is cleared below. In a shrunk picture one window pixel mixes
  // several of the picture's, so changed rectangles cannot be laid in alone and the picture goes
  // out in full.
  const bool whole = surface.whole || surface.placement.shrunk;
  if (surface.whole) {
    // Around the picture, black.
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The bands leave the target out, so the picture is not blacked first. For a 1600 by 800
    // target at 160, 140 in a 1920 by 1080 window they are rows 0 to 140 and 940 to 1080, and
    // between them columns 0 to 160 and 1760 to 1920. A target that reaches an edge gives an empty
    // band, which is skipped.
    const RECT bands[4] = {{0, 0, surface.size.width, target.y},
                           {0, target.y + target.height, surface.size.width, surface.size.height},
                           {0, target.y, target.x, target.y + target.height},
                           {target.x + target.width, target.y, surface.size.width, target.y + target.height}};
    for (const RECT& band : bands) {
      if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    }
    surface.whole = false;
  }
  if (whole) {
    SetStretchBltMode(dc, surface.placement.shrunk ? HALFTONE : COLORONCOLOR);
    // HALFTONE asks for the brush origin to be set again once the mode is chosen, or brushes may
    // be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, target.x, target.y, target.width, target.height, 0, 0, screen.Width(), screen.Height(),
                  screen.Pixels(), &info, DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  for (const PixelRect& rect : rects) {
    // A DIB's source rectangle counts rows from the bottom, even top-down.
    StretchDIBits(dc, target.x + rect.x, target.y + rect.y, rect.width, rect.height, rect.x,
                  screen.Height() - rect.y - rect.height, rect.width, rect.height, screen.Pixels(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }
}

void SaverScreen::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ending_ = true;
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::string SaverScreen::ReadKey(const ScreenGrid& grid) {
  for (;;) {
    // Both come before the test of ending_, so that an end found by either is answered in the same
    // round.
    Pump();
    FollowParent();
    if (ending_ && !endSent_) {
      // Esc, whose pass ends the run as it does everywhere.
      paced_.Push("\x1b");
      endSent_ = true;
    }
    // Advance stands first in the test, so the pace goes on during the ending and the Esc can come
    // out. Nothing is presented then, as the windows may be gone.
    if (paced_.Advance(Elapsed()) && !ending_) Present(grid);
    if (const std::optional<std::string> pass = paced_.TakePass()) return *pass;
    // Rounded up, so that 12.3 ms waits 13 and does not wake before the frame is due. A late frame
    // gives a negative time, raised to 0 because as a DWORD it would be a very long wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(paced_.NextFrame() - Elapsed()).count();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max<long long>(left, 0)), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

void SaverScreen::EndOnInput() {
  if (!preview_) ending_ = true;
}

LRESULT CALLBACK SaverScreen::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object given to CreateWindowExW is stored here, so messages sent during creation reach
  // Handle before AddSurface has run; SurfaceOf finds nothing for them. Any message before this
  // one goes to DefWindowProcW.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* screen = reinterpret_cast<SaverScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (screen == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return screen->Handle(window, message, wParam, lParam);
}

LRESULT SaverScreen::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // A key held down since before the saver began repeats: not a new key.
      if ((lParam & (1L << 30)) == 0) EndOnInput();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      EndOnInput();
      return 0;
    case WM_MOUSEMOVE:
      if (!preview_) {
        POINT at{};
        GetCursorPos(&at);
        if (pointer_.MovedAway(at.x, at.y)) EndOnInput();
      }
      return 0;
    case WM_SETCURSOR:
      if (!preview_) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_SYSCOMMAND:
      // No other screensaver over this one, and no closing it by the menu.
      if (!preview_ && ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_CLOSE)) return 0;
      break;
    // DefWindowProcW would destroy the window at once. It is kept until the destructor, after the
    // run has ended by Esc.
    case WM_CLOSE:
      ending_ = true;
      return 0;
    case WM_DESTROY:
      // The parent of a preview goes, and its children with it.
      ending_ = true;
      return 0;
    // Reported as erased: Paint covers the window itself, and a wipe before it would flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      if (Surface* surface = SurfaceOf(window)) Measure(*surface);
      return 0;
    case WM_DPICHANGED:
      if (Surface* surface = SurfaceOf(window)) Measure(*surface);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      // Paint needs no rectangles here, since whole makes it draw everything from the pixels of
      // the last Draw. BeginPaint and EndPaint run even when nothing has been shown, or Windows
      // would keep sending WM_PAINT.
      if (Surface* surface = SurfaceOf(window); surface != nullptr && shown_) {
        surface->whole = true;
        Paint(*surface, dc, {});
      }
      EndPaint(window, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace whirligo
