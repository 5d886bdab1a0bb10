#include "terminal_model.h"

#include <algorithm>
#include <cstdlib>

namespace whirligo::e2e {

TerminalModel::TerminalModel(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), U' ') {}

void TerminalModel::Resize(int columns, int rows) {
  std::vector<char32_t> cells(static_cast<std::size_t>(columns * rows), U' ');
  for (int row = 0; row < std::min(rows, rows_); ++row) {
    for (int column = 0; column < std::min(columns, columns_); ++column) {
      cells[static_cast<std::size_t>(row * columns + column)] =
          cells_[static_cast<std::size_t>(row * columns_ + column)];
    }
  }
  cells_ = std::move(cells);
  columns_ = columns;
  rows_ = rows;
  row_ = std::min(row_, rows - 1);
  column_ = std::min(column_, columns - 1);
  wrapPending_ = false;
}

void TerminalModel::MoveTo(int row, int column) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) ++outside_;
  row_ = std::clamp(row, 0, rows_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  wrapPending_ = false;
}

int TerminalModel::Parameter(std::size_t index, int otherwise) const {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = parameters_.find(';', start);
    if (start == std::string::npos) return otherwise;
    ++start;
  }
  const std::size_t end = parameters_.find(';', start);
  const std::string field = parameters_.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return otherwise;
  return std::atoi(field.c_str());
}

void TerminalModel::Put(char32_t c) {
  if (wrapPending_) {
    wrapPending_ = false;
    column_ = 0;
    if (row_ + 1 < rows_) {
      ++row_;
    } else {
      ++outside_;  // would scroll
    }
  }
  cells_[static_cast<std::size_t>(row_ * columns_ + column_)] = c;
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    wrapPending_ = true;
  }
}

void TerminalModel::Control(char final) {
  if (!parameters_.empty() && (parameters_[0] == '?' || parameters_[0] == '>' || parameters_[0] == '=')) return;
  const auto at = [this](int row, int column) -> char32_t& {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  };
  switch (final) {
    case 'H':
    case 'f':
      MoveTo(Parameter(0, 1) - 1, Parameter(1, 1) - 1);
      break;
    case 'A':
      MoveTo(row_ - std::max(1, Parameter(0, 1)), column_);
      break;
    case 'B':
      MoveTo(row_ + std::max(1, Parameter(0, 1)), column_);
      break;
    case 'C':
      MoveTo(row_, column_ + std::max(1, Parameter(0, 1)));
      break;
    case 'D':
      MoveTo(row_, column_ - std::max(1, Parameter(0, 1)));
      break;
    case 'G':
      MoveTo(row_, Parameter(0, 1) - 1);
      break;
    case 'd':
      MoveTo(Parameter(0, 1) - 1, column_);
      break;
    case 'J': {
      const int mode = Parameter(0, 0);
      const std::size_t here = static_cast<std::size_t>(row_ * columns_ + column_);
      if (mode == 2 || mode == 3) std::fill(cells_.begin(), cells_.end(), U' ');
      if (mode == 0) std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(here), cells_.end(), U' ');
      if (mode == 1) std::fill(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(here) + 1, U' ');
      break;
    }
    case 'K': {
      const int mode = Parameter(0, 0);
      const int from = mode == 0 ? column_ : 0;
      const int to = mode == 1 ? column_ : columns_ - 1;
      for (int column = from; column <= to; ++column) at(row_, column) = U' ';
      break;
    }
    case '@': {
      const int count = std::max(1, Parameter(0, 1));
      for (int column = columns_ - 1; column >= column_; --column) {
        at(row_, column) = column - count >= column_ ? at(row_, column - count) : U' ';
      }
      wrapPending_ = false;
      break;
    }
    default:
      break;  // colours and the rest
  }
}

void TerminalModel::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::kEscape:
        if (b == '[') {
          state_ = State::kControl;
          parameters_.clear();
        } else if (b == '(' || b == ')' || b == '*' || b == '+') {
          state_ = State::kCharset;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^') {
          state_ = State::kString;
          stringEscape_ = false;
        } else {
          state_ = State::kText;
        }
        continue;
      case State::kCharset:
        state_ = State::kText;
        continue;
      case State::kString:
        // Up to BEL or ST (Esc \).
        if (b == 0x07 || (stringEscape_ && b == '\\')) state_ = State::kText;
        stringEscape_ = b == 0x1b;
        continue;
      case State::kControl:
        if (b >= 0x40 && b <= 0x7e) {
          Control(static_cast<char>(b));
          state_ = State::kText;
        } else {
          parameters_ += static_cast<char>(b);
        }
        continue;
      case State::kText:
        break;
    }
    if (utf8Left_ > 0 && (b & 0xC0) == 0x80) {
      utf8_ = utf8_ << 6 | (b & 0x3F);
      if (--utf8Left_ == 0) Put(utf8_);
      continue;
    }
    utf8Left_ = 0;
    if (b == 0x1b) {
      state_ = State::kEscape;
    } else if (b == '\r') {
      MoveTo(row_, 0);
    } else if (b == '\n') {
      if (row_ + 1 < rows_) {
        ++row_;
      } else {
        ++outside_;
      }
      wrapPending_ = false;
    } else if (b == '\b') {
      MoveTo(row_, std::max(0, column_ - 1));
    } else if (b < 0x20 || b == 0x7f) {
      // other controls: nothing shown
    } else if (b < 0x80) {
      Put(b);
    } else if ((b & 0xE0) == 0xC0) {
      utf8_ = b & 0x1F;
      utf8Left_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
      utf8_ = b & 0x0F;
      utf8Left_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
      utf8_ = b & 0x07;
      utf8Left_ = 3;
    }
  }
}

std::vector<std::string> TerminalModel::Lines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < rows_; ++row) {
    std::string line;
    for (int column = 0; column < columns_; ++column) {
      const char32_t c = cells_[static_cast<std::size_t>(row * columns_ + column)];
      if (c < 0x80) {
        line += static_cast<char>(c);
      } else if (c < 0x800) {
        line += static_cast<char>(0xC0 | (c >> 6));
        line += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        line += static_cast<char>(0xE0 | (c >> 12));
        line += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        line += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        line += static_cast<char>(0xF0 | (c >> 18));
        line += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        line += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        line += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace whirligo::e2e
