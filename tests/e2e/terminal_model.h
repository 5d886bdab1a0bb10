// A small model of what a terminal shows, fed with the bytes a program
// writes to it: cursor moves (CSI row ; column H and the moves by a count),
// erasing (CSI J, CSI K), inserted blanks (CSI @), and UTF-8 text, one
// column a character, with the delayed wrap at the right margin. Colours,
// modes and other sequences change nothing that it keeps. It counts the
// moves and writes that fell outside the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace whirligo::e2e {

class TerminalModel {
 public:
  TerminalModel(int columns, int rows);

  // The bytes in order; a sequence cut off at the end of one call goes on
  // in the next.
  void Feed(std::string_view bytes);
  // A new size: what stands inside both sizes stays, as a terminal keeps it.
  void Resize(int columns, int rows);

  // One UTF-8 string a row, trailing blanks left out.
  std::vector<std::string> Lines() const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Moves and writes that would have fallen outside the screen.
  long Outside() const { return outside_; }

 private:
  void Put(char32_t c);
  void Control(char final);
  void MoveTo(int row, int column);  // 0-based
  int Parameter(std::size_t index, int otherwise) const;

  int columns_;
  int rows_;
  std::vector<char32_t> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
  long outside_ = 0;

  enum class State { kText, kEscape, kControl, kCharset, kString } state_ = State::kText;
  std::string parameters_;
  char32_t utf8_ = 0;  // the code point being read
  int utf8Left_ = 0;   // continuation bytes still to come
  bool stringEscape_ = false;
};

}  // namespace whirligo::e2e
