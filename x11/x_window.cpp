/*
 * Opens the display, makes or adopts a window, and keeps one client-side image of the window's
 * size that the caller draws into and sends in rectangles. The constructor settles the window and
 * its pixel format before MakeImage, which picks shared memory or a plain buffer. TakeEvents
 * drains the queue into a WindowInput and, on a new size, replaces the image, so a pixel pointer
 * fetched before that call may be stale after it. Xlib reports errors through global handlers,
 * which is why a few flags live outside the class.
 */
#include "x11/x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "x11/window_keys.h"

namespace whirligo {

namespace {

// What Xlib's handlers need: whether the program is a hack (which leaves
// quietly when its window goes), and whether the last attach of shared
// memory failed. The handlers are called on this thread alone.
bool gHack = false;
// True only around the attach in MakeImage, so that OnError records a failure there instead of
// ending the program.
bool gAttaching = false;
bool gAttachFailed = false;

// Xlib calls this when an error reply is read, which can be well after the request that caused it.
// The attach test comes first: a hack whose shared memory is refused must fall back to XPutImage,
// not exit.
int OnError(Display* display, XErrorEvent* error) {
  if (gAttaching) {
    gAttachFailed = true;  // the server cannot reach our shared memory
    return 0;
  }
  if (gHack) _exit(0);  // the window drawn in went away
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "whirligo-window: the X server refused a request: %s\n", text);
  std::exit(1);
}

// Xlib does not expect this handler to return. _exit skips destructors, which would otherwise call
// Xlib on a dead connection.
int OnLostDisplay(Display*) {
  if (gHack) _exit(0);
  std::fputs("whirligo-window: the X display was lost\n", stderr);
  _exit(1);
}

// The offset of an 8-bit channel's mask; -1 for a mask of another width.
int ChannelShift(unsigned long mask) {
  // A zero mask would give a shift as wide as the type, which is undefined. For others, 0xFF0000
  // gives 16, while the five-bit 0xF800 shifts down to 0x1F and gives -1.
  if (mask == 0) return -1;
  const int shift = std::countr_zero(mask);
  return (mask >> shift) == 0xFF ? shift : -1;
}

// Within what was a kick of the pointer, and not a move, in pixels.
constexpr int kPointerSlack = 8;

}  // namespace

// The null display and image are tested by the destructor and DropImage, so both cope with a state
// that was only partly filled.
struct XWindow::State {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  Atom protocols = 0;
  Atom deleteWindow = 0;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
};

int XWindow::Descriptor() const { return ConnectionNumber(x_->display); }
// Polling the descriptor does not show events Xlib has already read into its queue, so a caller
// must check here before it waits.
bool XWindow::Queued() const { return XEventsQueued(x_->display, QueuedAlready) > 0; }
unsigned long XWindow::Id() const { return x_->window; }

XWindow::XWindow(const WindowSettings& settings) : x_(std::make_unique<State>()), fullscreen_(settings.fullscreen) {
  gHack = settings.target.Hack();
  // The handlers are process-wide and are set before the display is opened, so they cover every
  // later request.
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnLostDisplay);
  x_->display = XOpenDisplay(nullptr);
  if (x_->display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    throw WindowFailure(std::string("cannot open the X display ") + (name != nullptr ? name : "(DISPLAY is not set)"));
  }
  if (settings.target.kind == WindowTarget::Kind::kOwnWindow) {
    OpenOwnWindow(settings);
  } else {
    x_->window =
        settings.target.kind == WindowTarget::Kind::kRoot ? DefaultRootWindow(x_->display) : settings.target.id;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x_->display, x_->window, &attributes) == 0) throw WindowFailure("no such window");
    x_->visual = attributes.visual;
    x_->depth = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
    // A hack follows its window's size and takes no keys or pointer.
    XSelectInput(x_->display, x_->window, StructureNotifyMask | ExposureMask);
  }
  // The channel shifts come from the visual's masks, and a -1 from ChannelShift is rejected just
  // below, so drawing code can shift by them without checking.
  format_ = {ChannelShift(x_->visual->red_mask), ChannelShift(x_->visual->green_mask),
             ChannelShift(x_->visual->blue_mask), 0};
  if (x_->visual->c_class != TrueColor || x_->depth < 24 || format_.redShift < 0 || format_.greenShift < 0 ||
      format_.blueShift < 0) {
    throw WindowFailure("the window needs a TrueColor visual of 24 bits");
  }
  x_->gc = XCreateGC(x_->display, x_->window, 0, nullptr);
  const char* noShm = std::getenv("WHIRLIGO_NO_MIT_SHM");
  // An empty variable counts as not set. The extension being present is only a first hint;
  // MakeImage still clears shm_ if the attach fails.
  shm_ = (noShm == nullptr || *noShm == '\0') && XShmQueryExtension(x_->display) == True;
  MakeImage();
  XFlush(x_->display);
}

void XWindow::OpenOwnWindow(const WindowSettings& settings) {
  own_ = true;
  const int screen = DefaultScreen(x_->display);
  x_->visual = DefaultVisual(x_->display, screen);
  x_->depth = DefaultDepth(x_->display, screen);
  const int screenWidth = DisplayWidth(x_->display, screen);
  const int screenHeight = DisplayHeight(x_->display, screen);
  // The largest whole multiple of the asked size that fits in three quarters of the screen, at
  // least 1. For 720 x 400 on 1920 x 1080, 1440 / 720 and 810 / 400 both give 2, so the window is
  // 1440 x 800. The inner max avoids a division by zero.
  const int wanted = std::max(1, std::min(screenWidth * 3 / 4 / std::max(settings.width, 1),
                                          screenHeight * 3 / 4 / std::max(settings.height, 1)));
  width_ = settings.fullscreen ? screenWidth : std::min(settings.width * wanted, screenWidth);
  height_ = settings.fullscreen ? screenHeight : std::min(settings.height * wanted, screenHeight);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = settings.background;  // the picture's colours are 0xRRGGBB on TrueColor
  attributes.event_mask = KeyPressMask | ButtonPressMask | StructureNotifyMask | ExposureMask;
  // Without a screensaver these events are not requested, so an own window does not report pointer
  // moves.
  if (settings.screensaver) attributes.event_mask |= PointerMotionMask | EnterWindowMask;
  x_->window = XCreateWindow(x_->display, DefaultRootWindow(x_->display), 0, 0, static_cast<unsigned>(width_),
                             static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWEventMask, &attributes);
  XStoreName(x_->display, x_->window, "Whirligo");
  XClassHint hint{const_cast<char*>("whirligo-window"), const_cast<char*>("Whirligo")};
  XSetClassHint(x_->display, x_->window, &hint);
  x_->protocols = XInternAtom(x_->display, "WM_PROTOCOLS", False);
  x_->deleteWindow = XInternAtom(x_->display, "WM_DELETE_WINDOW", False);
  // Asks the window manager to send a message on closing, which TakeEvents turns into closeAsked,
  // rather than cut the connection.
  XSetWMProtocols(x_->display, x_->window, &x_->deleteWindow, 1);
  if (settings.fullscreen) {
    // The window manager's full screen, where there is one; the window
    // has the screen's size either way. The pointer hidden.
    Atom state = XInternAtom(x_->display, "_NET_WM_STATE", False);
    Atom full = XInternAtom(x_->display, "_NET_WM_STATE_FULLSCREEN", False);
    // Set before the window is mapped, since a window manager reads the initial state at that
    // point.
    XChangeProperty(x_->display, x_->window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&full), 1);
    char none = 0;
    // A one-pixel bitmap with its bit clear serves as both shape and mask, so the cursor paints
    // nothing. Cursor and pixmap can be freed at once because the server keeps them while the
    // window uses them.
    Pixmap blank = XCreateBitmapFromData(x_->display, x_->window, &none, 1, 1);
    XColor black{};
    Cursor cursor = XCreatePixmapCursor(x_->display, blank, blank, &black, &black, 0, 0);
    XDefineCursor(x_->display, x_->window, cursor);
    XFreeCursor(x_->display, cursor);
    XFreePixmap(x_->display, blank);
  }
  XMapRaised(x_->display, x_->window);
}

// The image goes first, as detaching it needs the open display. A given or root window belongs to
// someone else and is left alone.
XWindow::~XWindow() {
  if (x_->display == nullptr) return;
  DropImage();
  if (x_->gc != nullptr) XFreeGC(x_->display, x_->gc);
  if (own_) XDestroyWindow(x_->display, x_->window);
  XCloseDisplay(x_->display);
}

// Leaves image and pixels_ set for the current size, or throws. Any failure on the shared path
// falls through to the buffer. An earlier image must have been dropped already.
void XWindow::MakeImage() {
  const auto width = static_cast<unsigned>(std::max(width_, 1));
  const auto height = static_cast<unsigned>(std::max(height_, 1));
  if (shm_) {
    x_->image = XShmCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, nullptr,
                                &x_->segment, width, height);
    if (x_->image != nullptr && x_->image->bits_per_pixel == 32) {
      x_->segment.shmid =
          shmget(IPC_PRIVATE, static_cast<std::size_t>(x_->image->bytes_per_line) * height, IPC_CREAT | 0600);
      if (x_->segment.shmid >= 0) {
        x_->segment.shmaddr = x_->image->data = static_cast<char*>(shmat(x_->segment.shmid, nullptr, 0));
        x_->segment.readOnly = False;
        gAttaching = true;
        gAttachFailed = false;
        const bool attached =
            x_->segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(x_->display, &x_->segment) != 0;
        // The attach is only queued until now. The round trip makes a refusal reach OnError while
        // gAttaching is still set, and lets the server attach before the segment is marked for
        // removal.
        XSync(x_->display, False);
        gAttaching = false;
        // Gone with the last of us to detach, however the program ends.
        shmctl(x_->segment.shmid, IPC_RMID, nullptr);
        if (attached && !gAttachFailed) {
          pixels_ = reinterpret_cast<std::uint32_t*>(x_->image->data);
          return;
        }
        if (x_->segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(x_->segment.shmaddr);
      }
    }
    if (x_->image != nullptr) {
      // XDestroyImage would free the data pointer too, but that memory did not come from malloc.
      x_->image->data = nullptr;
      XDestroyImage(x_->image);
      x_->image = nullptr;
    }
    shm_ = false;  // a server that cannot reach our memory: XPutImage from here on
  }
  buffer_.assign(static_cast<std::size_t>(width) * height, 0);
  x_->image = XCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, 0,
                           reinterpret_cast<char*>(buffer_.data()), width, height, 32, static_cast<int>(width * 4));
  if (x_->image == nullptr || x_->image->bits_per_pixel != 32) throw WindowFailure("the window needs 32-bit pixels");
  // Pixels are written as native 32-bit words, so the image must state this machine's order; Xlib
  // then swaps them for a server of the other order.
  x_->image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  pixels_ = buffer_.data();
}

// Relies on shm_ still telling how the current image was made. The server detaches, confirmed by
// the sync, before our own mapping goes.
void XWindow::DropImage() {
  if (x_->image == nullptr) return;
  if (shm_) {
    XShmDetach(x_->display, &x_->segment);
    XSync(x_->display, False);
    shmdt(x_->segment.shmaddr);
  }
  x_->image->data = nullptr;
  XDestroyImage(x_->image);
  x_->image = nullptr;
  pixels_ = nullptr;
}

void XWindow::Put(const std::vector<PixelRect>& rects) {
  for (const PixelRect& rect : rects) {
    // Clips to the image: x = -4 with width 20 becomes x = 0, w = 16. Source and target share the
    // same coordinates, as the image covers the whole window.
    const int x = std::max(rect.x, 0);
    const int y = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width_);
    const int bottom = std::min(rect.y + rect.height, height_);
    if (right <= x || bottom <= y) continue;
    const auto w = static_cast<unsigned>(right - x);
    const auto h = static_cast<unsigned>(bottom - y);
    if (shm_) {
      XShmPutImage(x_->display, x_->window, x_->gc, x_->image, x, y, x, y, w, h, False);
    } else {
      XPutImage(x_->display, x_->window, x_->gc, x_->image, x, y, x, y, w, h);
    }
  }
  XSync(x_->display, False);
}

// The first position seen stays the reference, so slow drift adds up: from 500, 508 is still a
// kick and 509 a move. Root coordinates keep a shift of the window itself from counting.
void XWindow::Pointer(int x, int y, WindowInput& input) {
  if (!pointerSeen_) {
    pointerSeen_ = true;
    firstPointerX_ = x;
    firstPointerY_ = y;
    return;
  }
  if (std::abs(x - firstPointerX_) > kPointerSlack || std::abs(y - firstPointerY_) > kPointerSlack) {
    input.moved = true;
  }
}

bool XWindow::TakeEvents(WindowInput& input) {
  // Sizes are collected here and applied after the loop, so a burst of resizes rebuilds the image
  // once.
  int width = width_;
  int height = height_;
  while (XPending(x_->display) > 0) {
    XEvent event;
    XNextEvent(x_->display, &event);
    switch (event.type) {
      case KeyPress: {
        char text[16];
        KeySym keysym = NoSymbol;
        const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
        // XLookupString does not end the text with a zero, so its length bounds the view.
        input.keys.push_back(WindowKey(keysym, std::string_view(text, static_cast<std::size_t>(std::max(length, 0)))));
        break;
      }
      case ButtonPress:
        input.clicked = true;
        break;
      case MotionNotify:
        Pointer(event.xmotion.x_root, event.xmotion.y_root, input);
        break;
      case EnterNotify:
        Pointer(event.xcrossing.x_root, event.xcrossing.y_root, input);
        break;
      case ConfigureNotify:
        if (event.xconfigure.window == x_->window) {
          width = event.xconfigure.width;
          height = event.xconfigure.height;
        }
        break;
      case Expose:
        // The count tells how many Expose events follow; only the last of a series asks for a
        // redraw.
        if (event.xexpose.count == 0) input.exposed = true;
        break;
      case MapNotify:
        // Without a window manager nothing gives the keyboard to a window
        // that covers the screen.
        if (fullscreen_ && own_) XSetInputFocus(x_->display, x_->window, RevertToParent, CurrentTime);
        input.exposed = true;
        break;
      case ClientMessage:
        if (event.xclient.message_type == x_->protocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == x_->deleteWindow) {
          input.closeAsked = true;
        }
        break;
      case DestroyNotify:
        if (gHack) _exit(0);
        break;
      default:
        break;
    }
  }
  if (width == width_ && height == height_) return false;
  DropImage();
  width_ = width;
  height_ = height;
  MakeImage();
  // The new image holds none of the old picture, so the caller has to draw it whole.
  return true;
}

}  // namespace whirligo
