#pragma once
// Big reports to a file or the clipboard are formed in parts on worker threads while the channel
// writes the parts before them, in order. A part is a run of whole items (whole pages for the paged
// reports) that the writer forms with a PartChannel: the writer's own code, with the lines
// going to the part's memory and every input stream read from where the part's first item
// takes its first line. No Qt.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/schedule_engine.hpp"
#include "reports/input_files.hpp"
#include "reports/item_sequence.hpp"
#include "reports/report_settings.hpp"
#include "reports/report_text.hpp"

namespace quorvel {

// The items one run of a writer forms: all of a section (the assignment list has a section
// per weekday, every other report one) or a part of it.
struct ItemSpan {
  int section = 1;
  std::int32_t skip = 0;  // items of the section before it
  std::int32_t count = INT32_MAX;
  bool opensReport = true;    // it forms what comes before the first item
  bool opensSection = true;   // ... before the first item of its section
  bool closesSection = true;  // ... after the last item of its section

  ItemSequence Items(const ScheduleEngine& engine, const ReportSettings& settings) const {
    return ItemSequence(engine, settings.FirstComboNumber, settings.FirstExtraNumber, skip, count);
  }
};

// How a writer's report splits into parts.
struct PartLayout {
  int sections = 1;
  std::int32_t itemsPerPage = 1;  // a part starts on a page
  bool pageProgress = false;      // "Working...page N" rather than a percentage
  // The input lines one item of a section takes: bit d for weekday d's run stream, bit 0 for
  // a name.
  unsigned (*reads)(const ReportItem& item, int section, bool names) = nullptr;
  // Whether an item forms a line of the section (the percentage counts those); null: every
  // item does.
  bool (*counted)(const ReportItem& item, int section) = nullptr;
  bool namesPerSection = false;  // the name list is read from its start in every section
};

// Where one part starts in each input stream (0: the name list) and where its lines end.
struct PartInputs {
  std::array<long long, 8> begin{};  // file offsets; -1 when the stream has ended before
  std::array<long long, 8> end{};    // -1: up to the end of the file
  std::array<int, 8> fd{};
};

// A part of a report in memory.
class PartBuffer {
 public:
  // Forms into `bytes` of memory held elsewhere, until a part needs more.
  void Use(char* memory, std::size_t bytes) {
    m_owned.reset();
    m_data = memory;
    m_capacity = bytes;
    m_size = 0;
  }
  void Clear() { m_size = 0; }
  // Room for `bytes` in all, reserved once; only the pages written are ever touched.
  void Reserve(std::size_t bytes) {
    if (m_capacity < bytes) Grow(bytes - m_size);
  }
  std::string_view Text() const { return {m_data, m_size}; }
  std::size_t Capacity() const { return m_capacity; }
  char* End() { return m_data + m_size; }  // where the next bytes go, within the capacity
  // Room for `size` more bytes.
  char* Room(std::size_t size) {
    if (m_capacity - m_size < size) Grow(size);
    return m_data + m_size;
  }
  void Commit(std::size_t size) { m_size += size; }

 private:
  void Grow(std::size_t size);
  std::unique_ptr<char[]> m_owned;  // the memory, unless it is held elsewhere
  char* m_data = nullptr;
  std::size_t m_size = 0, m_capacity = 0;
};

// What the writers call on their channel, for a part formed off the user-interface thread:
// no messages, no progress, no events; a stream that runs out ends the part and is named.
class PartChannel {
 public:
  static constexpr std::size_t kPartReadBytes = 16 * 1024;

  PartChannel(const ScheduleEngine& engine, const ReportSettings& settings)
      : m_engine(engine), m_settings(settings) {}

  // Before each part.
  void Begin(PartBuffer& out, const PartInputs& inputs) {
    m_out = &out;
    m_inputs = &inputs;
    m_opened = 0;
    m_ranOut = -1;
    m_itemsEnd = 0;
    m_limit = SIZE_MAX;
    m_room = 0;
    m_full = false;
  }
  // Forming stops before the first line or page break that would take the part past `bytes`
  // (the room left on the clipboard): the part then ends as the report would there.
  void Limit(std::size_t bytes) {
    m_limit = bytes;
    m_room = 0;
  }
  bool Full() const { return m_full; }
  // The bytes of the part up to the end of its last complete item.
  std::size_t ItemsEnd() const { return m_itemsEnd; }
  // The stream that ran out (0: the name list), or -1.
  int RanOut() const { return m_ranOut; }

  const ScheduleEngine& Engine() const { return m_engine; }
  const ScheduleResult& Result() const { return m_engine.Result; }
  const ReportSettings& Settings() const { return m_settings; }
  bool ToPrinter() const { return false; }
  bool PrinterPageForItemLine(std::int32_t) const { return m_ranOut < 0; }

  bool WriteReportLine(std::string_view text) { return WriteLineOf(text); }
  template <typename... Pieces>
  [[gnu::always_inline]] bool WriteLineOf(const Pieces&... pieces) {
    return PutPieces(LinePiece(pieces)...);
  }
  bool BreakReportPage() {
    if (m_room < 1 && !MakeRoom(1)) return false;
    *m_out->Room(1) = '\f';
    m_out->Commit(1);
    --m_room;
    return true;
  }
  void ShowPage(std::int32_t, std::int32_t) {}
  void ShowPercent(std::int64_t, std::int64_t) {}
  bool ItemDone() {
    m_itemsEnd = m_out->Text().size();
    return m_ranOut < 0 && !m_full;
  }

  bool NextRunLine(Weekday d, std::string_view& line) { return Next(d, kRunLineCharacters, line); }
  bool NextName(std::string_view& name) { return Next(0, kNameCharacters, name); }
  // The name list is positioned for the part when its first name is read.
  bool OpenNameList() { return true; }
  void CloseNameList() {}

 private:
  template <typename... Pieces>
  [[gnu::always_inline]] bool PutPieces(Pieces... pieces) {
    const std::size_t size = (LinePieceSize(pieces) + ...) + 2;
    if (m_room < size && !MakeRoom(size)) return false;
    char* at = m_out->End();
    ((at = PutLinePiece(at, pieces)), ...);
    at[0] = '\r';
    at[1] = '\n';
    m_out->Commit(size);
    m_room -= size;
    return true;
  }
  // Room for `bytes` more, growing the part's memory; false past the limit.
  bool MakeRoom(std::size_t bytes) {
    const std::size_t used = m_out->Text().size();
    if (bytes > m_limit - std::min(m_limit, used)) {
      m_full = true;
      return false;
    }
    m_out->Room(bytes);
    m_room = std::min(m_limit - used, m_out->Capacity() - used);
    return true;
  }
  bool Next(int stream, std::size_t characters, std::string_view& line) {
    if ((m_opened & (1u << stream)) == 0) Position(stream);
    if (m_readers[stream].Next(characters, line)) return true;
    m_ranOut = stream;
    return false;
  }
  void Position(int stream) {
    // A part reads a few pages of each stream: a small buffer touches less fresh memory.
    m_readers[stream].OpenRange(m_inputs->fd[stream], m_inputs->begin[stream],
                                m_inputs->end[stream], kPartReadBytes);
    m_opened |= 1u << stream;
  }

  const ScheduleEngine& m_engine;
  const ReportSettings& m_settings;
  PartBuffer* m_out = nullptr;
  const PartInputs* m_inputs = nullptr;
  std::array<LineReader, 8> m_readers;
  unsigned m_opened = 0;  // bit per stream positioned for this part
  int m_ranOut = -1;
  std::size_t m_itemsEnd = 0;
  std::size_t m_limit = SIZE_MAX;
  std::size_t m_room = 0;  // bytes the part can take before it must grow or reaches the limit
  bool m_full = false;
};

}  // namespace quorvel
