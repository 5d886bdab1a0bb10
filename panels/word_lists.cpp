#include "panels/word_lists.h"

#include <vector>

namespace whirligo {

const std::string_view kWordData =
    "SysSpeed, Stack, Overflow, Opcodes, MIPS, Whetstones, Dhrystones,\n"
    "Packets, Overruns, RAM, EMS, LIMS, Resources, Platters, Space,\n"
    "Spindles, Nodes, Blocks, Seeks, Addresses, ***\n"
    "System, Hard, Soft, Internal, External, Network, Extended, Expanded,\n"
    "Real, Virtual, Critical, Primary, Secondary, Tertiary, Network,\n"
    "Allocated, Free, Static, Dynamic, ***\n"
    "Indexing, Packing, Scanning, Searching, Sending, Recieving, Sorting,\n"
    "Opening, Closing, Checking, Timing, Purging, Freeing, Allocating,\n"
    "Counting, Verifying, Condensing, Defragmenting, Initializing, ***\n";

namespace {

std::string_view Trim(std::string_view item) {
  const auto first = item.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = item.find_last_not_of(" \t\r");
  return item.substr(first, last - first + 1);
}

// Every item of the data: the text between commas and line ends, trimmed.
std::vector<std::string_view> Items(std::string_view data) {
  std::vector<std::string_view> items;
  std::size_t lineStart = 0;
  while (lineStart < data.size()) {
    std::size_t lineEnd = data.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = data.size();
    const std::string_view line = data.substr(lineStart, lineEnd - lineStart);
    std::size_t itemStart = 0;
    while (true) {
      const std::size_t comma = line.find(',', itemStart);
      const std::string_view item =
          Trim(line.substr(itemStart, comma == std::string_view::npos ? std::string_view::npos : comma - itemStart));
      if (!item.empty()) items.push_back(item);
      if (comma == std::string_view::npos) break;
      itemStart = comma + 1;
    }
    lineStart = lineEnd + 1;
  }
  return items;
}

}  // namespace

void LoadWordLists(WordLists& lists, std::string_view data) {
  const std::vector<std::string_view> items = Items(data);
  std::size_t next = 0;
  for (WordList* list : {&lists.nouns, &lists.adjectives, &lists.verbs}) {
    list->count = 0;
    while (next < items.size() && items[next] != "***") {
      if (list->count < kMaxWords) list->words[list->count++] = std::string(items[next]);
      ++next;
    }
    ++next;  // past the end mark
  }
}

}  // namespace whirligo
