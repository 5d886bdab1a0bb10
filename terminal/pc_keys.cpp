#include "terminal/pc_keys.h"

namespace whirligo {

namespace {

using enum ScanCode;

constexpr KeyCapability kCapabilities[] = {
    {"kf1", kF1},     {"kf2", kF2},       {"kf3", kF3},       {"kf4", kF4},       {"kf5", kF5},       {"kf6", kF6},
    {"kf7", kF7},     {"kf8", kF8},       {"kf9", kF9},       {"kf10", kF10},     {"kf11", kF11},     {"kf12", kF12},
    {"kcuu1", kUp},   {"kcud1", kDown},   {"kcub1", kLeft},   {"kcuf1", kRight},  {"khome", kHome},   {"kend", kEnd},
    {"kpp", kPageUp}, {"knp", kPageDown}, {"kich1", kInsert}, {"kdch1", kDelete}, {"kcbt", kBackTab}, {"kent", kEnter},
};

constexpr StandardSequence kSequences[] = {
    // Cursor keys in normal and in application mode.
    {"\x1b[A", kUp},      {"\x1b[B", kDown},      {"\x1b[C", kRight},   {"\x1b[D", kLeft},    {"\x1b[H", kHome},
    {"\x1b[F", kEnd},     {"\x1bOA", kUp},        {"\x1bOB", kDown},    {"\x1bOC", kRight},   {"\x1bOD", kLeft},
    {"\x1bOH", kHome},    {"\x1bOF", kEnd},       {"\x1bOP", kF1},      {"\x1bOQ", kF2},      {"\x1bOR", kF3},
    {"\x1bOS", kF4},      {"\x1bOM", kEnter},  // keypad Enter in application mode
    {"\x1b[Z", kBackTab}, {"\x1b[1~", kHome},     {"\x1b[2~", kInsert}, {"\x1b[3~", kDelete}, {"\x1b[4~", kEnd},
    {"\x1b[5~", kPageUp}, {"\x1b[6~", kPageDown}, {"\x1b[7~", kHome},   {"\x1b[8~", kEnd},    {"\x1b[11~", kF1},
    {"\x1b[12~", kF2},    {"\x1b[13~", kF3},      {"\x1b[14~", kF4},    {"\x1b[15~", kF5},    {"\x1b[17~", kF6},
    {"\x1b[18~", kF7},    {"\x1b[19~", kF8},      {"\x1b[20~", kF9},    {"\x1b[21~", kF10},   {"\x1b[23~", kF11},
    {"\x1b[24~", kF12},
};

}  // namespace

std::span<const KeyCapability> KeyCapabilities() { return kCapabilities; }
std::span<const StandardSequence> StandardSequences() { return kSequences; }

}  // namespace whirligo
