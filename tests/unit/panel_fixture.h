// Shared test fixture for panel work: a scripted console, the program state
// with its word lists and shade characters, panels built by hand, and helpers
// that script the random draws by the integers they are to give.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_state.h"
#include "console/text_console.h"
#include "tests/support/panel_kind_print.h"
#include "tests/support/scripted_device.h"
#include "tests/support/scripted_draw.h"

namespace whirligo {

// A cell code no panel ever writes, in colours no panel uses: what stands
// outside the interiors.
inline constexpr unsigned char kFrameChar = 205;
inline constexpr int kFrameForeground = 9;
inline constexpr int kFrameBackground = 4;

class PanelFixture : public ::testing::Test {
 protected:
  PanelFixture() {
    LoadWordLists(state.words);
    state.shadeChars = std::string{'\xDB', '\xB0', '\xB1', '\xB2', '\x08'};
    state.backColour = 1;
    SetRows(25);
  }

  void SetRows(int rows) { SetScreen(kColumns, rows); }
  void SetScreen(int columns, int rows) {
    state.screenColumns = columns;
    state.screenLines = rows;
    console.SetScreenSize(columns, rows);
  }

  // Adds the next panel with the given interior, marked for filling.
  Panel& AddPanel(int left, int right, int top, int bottom, int colour = 14) {
    state.panels.panelCount = static_cast<std::int16_t>(state.panels.panelCount + 1);
    Panel& panel = state.panels.panel(state.panels.panelCount);
    panel.left = static_cast<std::int16_t>(left);
    panel.right = static_cast<std::int16_t>(right);
    panel.top = static_cast<std::int16_t>(top);
    panel.bottom = static_cast<std::int16_t>(bottom);
    panel.colour = static_cast<std::int16_t>(colour);
    panel.needsFill = true;
    return panel;
  }

  // Every cell of the screen gets the frame character, interiors included
  // (the fill pass blanks those).
  void DrawFrame() {
    console.SetColour(kFrameForeground, kFrameBackground);
    for (int row = 1; row <= state.screenLines; ++row) {
      console.MoveTo(row, 1);
      console.WriteRepeated(kFrameChar, state.screenColumns);
    }
  }

  bool InsideSomeInterior(int row, int column) const {
    for (int p = 1; p <= state.panels.panelCount; ++p) {
      const Panel& panel = state.panels.panel(p);
      if (row >= panel.top && row <= panel.bottom && column >= panel.left && column <= panel.right) return true;
    }
    return false;
  }

  // Cells outside every interior that no longer show the frame.
  int DamagedFrameCells() const {
    const Cell frame{kFrameChar, kFrameForeground, kFrameBackground};
    int damaged = 0;
    for (int row = 1; row <= state.screenLines; ++row) {
      for (int column = 1; column <= state.screenColumns; ++column) {
        if (!InsideSomeInterior(row, column) && !(console.Grid().at(row, column) == frame)) ++damaged;
      }
    }
    return damaged;
  }

  void Queue(const std::vector<float>& draws) { device.QueueDraws(draws); }
  void QueueInt(int n, int v) { device.QueueDraws({DrawFor(n, v)}); }
  // NounPhrase draws: a noun alone, or an adjective and a noun.
  void QueueNoun(int noun) { Queue({0.1f, DrawFor(state.words.nouns.count, noun)}); }
  void QueueAdjectiveNoun(int adjective, int noun) {
    Queue({0.5f, DrawFor(state.words.adjectives.count, adjective), DrawFor(state.words.nouns.count, noun)});
  }
  void QueueVerb(int verb) { QueueInt(state.words.verbs.count, verb); }

  // Codes of the cells from column `from` to `to` of a row.
  std::string Text(int row, int from, int to) const {
    std::string text;
    for (int column = from; column <= to; ++column) text += static_cast<char>(console.CharAt(row, column));
    return text;
  }

  const std::string& Noun(int n) const { return state.words.nouns.word(n); }
  const std::string& Adjective(int n) const { return state.words.adjectives.word(n); }
  const std::string& Verb(int n) const { return state.words.verbs.word(n); }

  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
};

}  // namespace whirligo
