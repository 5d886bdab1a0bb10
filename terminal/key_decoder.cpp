#include "terminal/key_decoder.h"

#include <algorithm>

#include "console/utf8.h"

namespace whirligo {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestSequence = 32;

std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

struct Capability {
  std::string_view name;
  int scan;  // 0: Enter
};

constexpr Capability kCapabilities[] = {
    {"kf1", 0x3B},   {"kf2", 0x3C},  {"kf3", 0x3D},   {"kf4", 0x3E},   {"kf5", 0x3F},  {"kf6", 0x40},
    {"kf7", 0x41},   {"kf8", 0x42},  {"kf9", 0x43},   {"kf10", 0x44},  {"kf11", 0x85}, {"kf12", 0x86},
    {"kcuu1", 0x48}, {"kcud1", 0x50}, {"kcub1", 0x4B}, {"kcuf1", 0x4D}, {"khome", 0x47}, {"kend", 0x4F},
    {"kpp", 0x49},   {"knp", 0x51},  {"kich1", 0x52}, {"kdch1", 0x53}, {"kcbt", 0x0F},  {"kent", 0},
};

}  // namespace

std::string KeyOfCapability(std::string_view capability) {
  for (const Capability& c : kCapabilities) {
    if (c.name == capability) return c.scan == 0 ? std::string("\r") : Scan(c.scan);
  }
  return std::string();
}

const std::vector<KeySequence>& StandardKeySequences() {
  static const std::vector<KeySequence> kSequences = [] {
    std::vector<KeySequence> list;
    const auto add = [&list](std::string bytes, std::string key) { list.push_back({std::move(bytes), std::move(key)}); };
    // Cursor keys in normal and application mode.
    for (const char* intro : {"\x1b[", "\x1bO"}) {
      const std::string i = intro;
      add(i + "A", Scan(0x48));
      add(i + "B", Scan(0x50));
      add(i + "C", Scan(0x4D));
      add(i + "D", Scan(0x4B));
      add(i + "H", Scan(0x47));
      add(i + "F", Scan(0x4F));
    }
    add("\x1bOP", Scan(0x3B));
    add("\x1bOQ", Scan(0x3C));
    add("\x1bOR", Scan(0x3D));
    add("\x1bOS", Scan(0x3E));
    add("\x1bOM", "\r");  // keypad Enter in application mode
    add("\x1b[Z", Scan(0x0F));
    static constexpr struct {
      int number;
      int scan;
    } kTilde[] = {{1, 0x47},  {2, 0x52},  {3, 0x53},  {4, 0x4F},  {5, 0x49},  {6, 0x51},  {7, 0x47},
                  {8, 0x4F},  {11, 0x3B}, {12, 0x3C}, {13, 0x3D}, {14, 0x3E}, {15, 0x3F}, {17, 0x40},
                  {18, 0x41}, {19, 0x42}, {20, 0x43}, {21, 0x44}, {23, 0x85}, {24, 0x86}};
    for (const auto& t : kTilde) add("\x1b[" + std::to_string(t.number) + "~", Scan(t.scan));
    return list;
  }();
  return kSequences;
}

KeyDecoder::KeyDecoder(bool utf8, const std::vector<KeySequence>& extra, Nanos escapeDelay)
    : utf8_(utf8), escapeDelay_(escapeDelay), sequences_(StandardKeySequences()) {
  for (const KeySequence& sequence : extra) {
    // Only escape sequences: a description that names a plain character
    // for a key (some give "\r" for kent) must not take that character.
    if (sequence.bytes.size() < 2 || sequence.bytes[0] != kEsc || sequence.key.empty()) continue;
    if (sequence.bytes.size() > kLongestSequence) continue;
    auto known = std::find_if(sequences_.begin(), sequences_.end(),
                              [&](const KeySequence& s) { return s.bytes == sequence.bytes; });
    if (known == sequences_.end()) sequences_.push_back(sequence);
  }
}

void KeyDecoder::Feed(std::string_view bytes, Nanos now) {
  if (bytes.empty()) return;
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
  } else if (head_ > 4096) {
    buffer_.erase(0, head_);
    head_ = 0;
  }
  buffer_.append(bytes);
  lastByte_ = now;
}

std::optional<KeyDecoder::Nanos> KeyDecoder::Deadline() const {
  if (Empty()) return std::nullopt;
  return lastByte_ + escapeDelay_;
}

std::string KeyDecoder::Take(std::size_t length) {
  std::string key = buffer_.substr(head_, length);
  head_ += length;
  return key;
}

std::optional<std::string> KeyDecoder::Next(Nanos now) {
  const std::string_view bytes = Waiting();
  if (bytes.empty()) return std::nullopt;
  const bool complete = now - lastByte_ >= escapeDelay_;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == static_cast<unsigned char>(kEsc)) {
    std::string known;
    const std::size_t length = EscapeLength(bytes, complete, &known);
    if (length == 0) return std::nullopt;
    std::string key = Take(length);
    return known.empty() ? key : known;
  }
  if (first == '\r') {
    head_ += 1;
    return std::string("\r");
  }
  const std::size_t length = CharacterLength(bytes, complete);
  if (length == 0) return std::nullopt;
  return Take(length);
}

// One character: a byte, or a whole UTF-8 character. A byte that cannot
// start one, or a character cut off, is a key of its own byte.
std::size_t KeyDecoder::CharacterLength(std::string_view bytes, bool complete) const {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (!utf8_ || lead < 0x80) return 1;
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0) return 1;  // a continuation byte or a byte UTF-8 never uses
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return complete ? 1 : 0;
    if (!Utf8Continuation(static_cast<unsigned char>(bytes[i]))) return 1;
  }
  return length;
}

// The length of a key that starts with Esc. `known` gets the key of a known
// sequence.
std::size_t KeyDecoder::EscapeLength(std::string_view bytes, bool complete, std::string* known) const {
  if (bytes.size() == 1) return complete ? 1 : 0;  // Esc alone, once the delay is past

  // A known sequence, the longest that matches; or wait while the bytes so
  // far may still grow into one.
  const KeySequence* match = nullptr;
  bool mayGrow = false;
  for (const KeySequence& sequence : sequences_) {
    if (bytes.substr(0, sequence.bytes.size()) == sequence.bytes) {
      if (match == nullptr || sequence.bytes.size() > match->bytes.size()) match = &sequence;
    } else if (sequence.bytes.size() > bytes.size() && sequence.bytes.compare(0, bytes.size(), bytes) == 0) {
      mayGrow = true;
    }
  }
  if (mayGrow && !complete) return 0;
  if (match != nullptr) {
    *known = match->key;
    return match->bytes.size();
  }

  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == '[') {
    // A control sequence: parameter and intermediate bytes up to a final
    // byte. A byte that cannot be in it ends it early.
    for (std::size_t i = 2; i < bytes.size() && i < kLongestSequence; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte >= 0x40 && byte <= 0x7E) return i + 1;
      if (byte < 0x20 || byte > 0x3F) return i;
    }
    if (bytes.size() >= kLongestSequence) return kLongestSequence;
    return complete ? bytes.size() : 0;
  }
  if (second == 'O') {
    if (bytes.size() < 3) return complete ? 2 : 0;
    const auto third = static_cast<unsigned char>(bytes[2]);
    return third < 0x20 || third == 0x7F ? 2 : 3;
  }
  if (second == static_cast<unsigned char>(kEsc)) {
    // Alt with a key that is itself a sequence (Alt and a cursor key).
    std::string ignored;
    const std::size_t rest = EscapeLength(bytes.substr(1), complete, &ignored);
    return rest == 0 ? 0 : 1 + rest;
  }
  if (second < 0x80 || !utf8_) return 2;
  // Alt with a UTF-8 character.
  const std::size_t character = CharacterLength(bytes.substr(1), complete);
  return character == 0 ? 0 : 1 + character;
}

}  // namespace whirligo
