// Planning a report's parts, finding where each part's input lines start, forming the parts on
// worker threads and writing them in order.
#include "reports/report_parts.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "reports/report_channel.hpp"

namespace quorvel {

void PartBuffer::Grow(std::size_t size) {
  const std::size_t capacity = std::max({m_capacity * 2, m_size + size, std::size_t{64 * 1024}});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (m_size > 0) std::memcpy(data.get(), m_data, m_size);
  m_owned = std::move(data);
  m_data = m_owned.get();
  m_capacity = capacity;
}

namespace {

// About what one part holds: a hundredth of the report, from 64 to 128 KiB. Fresh memory costs
// a page fault a page, which on some machines costs as much as forming the page's lines, so the
// parts in flight are kept small; a smaller report's first parts come sooner in smaller parts,
// a bigger one spends less on each part's start in bigger ones.
constexpr std::size_t kLeastPartBytes = 64 * 1024, kMostPartBytes = 128 * 1024;
std::size_t PartBytesFor(std::size_t reportBytes) {
  return std::clamp(reportBytes / 100, kLeastPartBytes, kMostPartBytes);
}
constexpr int kMostWorkers = 6;
// The bytes written together at most (see WriteByParts); the workers must not wait for the
// parts of a batch to be written, so the ring has slots for them besides.
constexpr std::size_t kBatchBytes = 1024 * 1024;
// A thread waiting for another yields for a while before it sleeps: the waits are mostly
// short, and waking a sleeping thread costs the one that wakes it a system call and the
// sleeper a long time to run again (on virtual machines especially). The channel, whose writing
// sets the pace, never waits long.
constexpr int kWorkerSpins = 4096;
constexpr int kChannelSpins = 1 << 16;
// A worker that is ahead waits for a free slot about as long as the channel takes to write the
// parts before it: it naps meanwhile, which leaves the processors to the threads at work and
// costs the channel no wake-up call; the slots ahead cover a nap's overshoot.
constexpr std::chrono::microseconds kWorkerNap{30};

// The memory of the part slots, one block for all of them. It is kept for the next report once
// one is done, and left to the system at exit: giving memory back costs more than holding it (a
// page given back is one more page to clear and map the next time, and every processor the
// threads ran on is told each time a block goes back).
struct SlotMemory {
  std::unique_ptr<char[]> data;
  std::size_t bytes = 0;

  static SlotMemory Take(std::size_t bytes) {
    {
      std::lock_guard lock(Mutex());
      SlotMemory& kept = Kept();
      if (kept.bytes >= bytes) return std::exchange(kept, SlotMemory{});
    }
    return SlotMemory{std::unique_ptr<char[]>(new char[bytes]), bytes};
  }
  static void Give(SlotMemory&& memory) {
    std::lock_guard lock(Mutex());
    SlotMemory& kept = Kept();
    if (memory.bytes > kept.bytes) std::swap(kept, memory);
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static SlotMemory& Kept() {
    static SlotMemory& kept = *new SlotMemory;  // never destroyed
    return kept;
  }
};

// Returns once `ready` holds: yielding at first, then napping.
template <typename Ready>
void NapUntil(Ready ready) {
  for (int spins = 0; !ready(); ++spins) {
    if (spins < 64) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(kWorkerNap);
    }
  }
}

// Waits until `ready` holds for the value of `value`, and returns that value.
template <typename T, typename Ready>
T AwaitValue(const std::atomic<T>& value, std::atomic<int>& sleepers, int spinLimit, Ready ready) {
  for (int spins = 0;; ++spins) {
    T v = value.load();
    if (ready(v)) return v;
    if (spins < spinLimit) {
      std::this_thread::yield();
      continue;
    }
    sleepers.fetch_add(1);
    v = value.load();
    if (!ready(v)) value.wait(v);
    sleepers.fetch_sub(1);
  }
}

template <typename T>
void Publish(std::atomic<T>& value, T v, const std::atomic<int>& sleepers) {
  value.store(v);
  if (sleepers.load() > 0) value.notify_all();
}

struct PlannedPart {
  ItemSpan span;
  std::array<std::int64_t, 8> firstLine{};        // per stream, the part's first line
  std::array<std::int64_t, 8> endLine{};          // ... and the line after its last
  std::array<std::size_t, 8> firstAt{}, endAt{};  // where those are in the stream's index
  std::int64_t progress = 0;                      // counted items up to its end, across sections
  std::int32_t lastPage = 0;                      // the page its last item is on
};

// Splits every section into parts of `partItems` items and counts the lines each part takes
// from each stream before it.
std::vector<PlannedPart> PlanParts(const ScheduleEngine& engine, const ReportSettings& settings,
                                   const PartLayout& layout, std::int32_t partItems,
                                   unsigned& streamsRead) {
  std::vector<PlannedPart> parts;
  std::array<std::int64_t, 8> lines{};
  std::int64_t progress = 0;
  streamsRead = 0;
  for (int section = 1; section <= layout.sections; ++section) {
    if (layout.namesPerSection) lines[0] = 0;
    const std::size_t sectionStart = parts.size();
    std::int32_t inSection = 0, inPart = 0;
    auto endPart = [&] {
      PlannedPart& p = parts.back();
      p.span.count = inPart;
      p.endLine = lines;
      p.progress = progress;
      p.lastPage = inSection == 0 ? 0 : (inSection - 1) / layout.itemsPerPage + 1;
      inPart = 0;
    };
    ItemSequence items(engine, settings.FirstComboNumber, settings.FirstExtraNumber);
    const ReportItem& item = items.Current();
    while (items.Advance()) {
      const std::int32_t group = 1 + items.LeftInGroup();
      const unsigned reads = layout.reads(item, section, settings.UseNameList);
      const bool counted = !layout.counted || layout.counted(item, section);
      streamsRead |= reads;
      for (std::int32_t rest = group; rest > 0;) {
        if (inPart == 0) {
          PlannedPart& p = parts.emplace_back();
          p.span.section = section;
          p.span.skip = inSection;
          p.span.opensReport = p.span.opensSection = p.span.closesSection = false;
          p.firstLine = lines;
        }
        const std::int32_t take = std::min(rest, partItems - inPart);
        for (int s = 0; s < 8; ++s)
          if (reads & (1u << s)) lines[static_cast<std::size_t>(s)] += take;
        if (counted) progress += take;
        inPart += take;
        inSection += take;
        rest -= take;
        if (inPart == partItems) endPart();
      }
      items.AdvanceInGroup(group - 1);
    }
    if (inPart > 0) endPart();
    if (parts.size() == sectionStart) {  // a section without items still has its lines
      PlannedPart& p = parts.emplace_back();
      p.span.section = section;
      p.span.count = 0;
      p.firstLine = p.endLine = lines;
      p.progress = progress;
    }
    parts[sectionStart].span.opensSection = true;
    parts.back().span.closesSection = true;
  }
  if (!parts.empty()) parts.front().span.opensReport = true;
  return parts;
}

// Where the lines the parts start and end at begin in one stream's file. A thread of its own
// finds them ahead of the parts; a part that needs a line not found yet finds it itself.
class LineIndex {
 public:
  LineIndex(int fd, std::vector<std::int64_t> wanted)
      : m_fd(fd), m_wanted(std::move(wanted)), m_offsets(m_wanted.size(), -1) {
    m_reader.OpenRange(fd, 0, -1);
  }

  int Descriptor() const { return m_fd; }
  // Where wanted line `line` is in the index.
  std::size_t At(std::int64_t line) const {
    return static_cast<std::size_t>(std::lower_bound(m_wanted.begin(), m_wanted.end(), line) -
                                    m_wanted.begin());
  }
  // Reads the file on up to wanted line `at` (all of them with `at` past the last).
  void FindUpTo(std::size_t at) {
    const std::size_t until = std::min(at + 1, m_wanted.size());
    if (m_found.load() >= until) return;
    std::lock_guard lock(m_mutex);
    ReadOn(until);
  }
  // The file offset of the line at `at`; -1 when the file does not reach it. While another
  // thread reads the file on, this one watches it get there rather than sleep on the lock (a
  // sleeping thread can take long to run again): it reads on itself only when the lock is free.
  long long Offset(std::size_t at) {
    const std::size_t until = std::min(at + 1, m_wanted.size());
    while (m_found.load() < until) {
      if (std::unique_lock lock(m_mutex, std::try_to_lock); lock.owns_lock()) {
        ReadOn(until);
        break;
      }
      std::this_thread::yield();
    }
    return m_offsets[at];
  }
  // The same when it is found already; -1 as well while it is not.
  long long OffsetIfFound(std::size_t at) const { return m_found.load() > at ? m_offsets[at] : -1; }

 private:
  int m_fd;
  std::vector<std::int64_t> m_wanted;  // ascending
  std::vector<long long> m_offsets;
  std::mutex m_mutex;  // held while the file is read on
  LineReader m_reader;
  std::int64_t m_line = 0;              // lines passed over
  std::atomic<std::size_t> m_found{0};  // offsets found so far

  // With the lock held: finds the wanted lines up to `until`.
  void ReadOn(std::size_t until) {
    for (std::size_t next = m_found.load(); next < until; ++next) {
      if (m_line < m_wanted[next]) m_line += m_reader.SkipLines(m_wanted[next] - m_line);
      // A line the file does not reach stays -1.
      if (m_line == m_wanted[next]) m_offsets[next] = m_reader.NextLineOffset();
      m_found.store(next + 1);
    }
  }
};

// The threads finding the streams' lines and those forming the parts, and the ring of parts:
// part j goes to slot j % slots once the channel has released part j - slots. Without any
// thread the channel's thread does all of it itself, in order.
class PartFormers {
 public:
  struct Slot {
    PartBuffer buffer;
    std::size_t itemsEnd = 0;  // bytes up to the end of the last item
    int ranOut = -1;
    bool full = false;  // formed with a limit, which it reached
    bool thrown = false;
    std::atomic<std::size_t> formed{0};  // 1 + the part it holds, 0 for none
  };

  PartFormers(const ScheduleEngine& engine, const ReportSettings& settings,
              const std::vector<PlannedPart>& parts, const std::vector<int>& streams,
              std::deque<LineIndex>& indexes, ReportChannel::PartForm form, int workers,
              std::size_t slots, std::size_t partBytes)
      : m_engine(engine),
        m_settings(settings),
        m_parts(parts),
        m_streams(streams),
        m_indexes(indexes),
        m_form(form),
        m_partBytes(partBytes),
        m_slots(slots),
        m_slotMemory(SlotMemory::Take(m_slots.size() * partBytes)) {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
      m_slots[i].buffer.Use(m_slotMemory.data.get() + i * partBytes, partBytes);
    // One thread finds the lines of every stream, part by part, so each is mostly found before
    // the parts that need it: reading lines is much faster than forming and writing them.
    // Without that thread each part finds its lines itself. The threads wait for a start once
    // all of them exist: a new thread that went to work at once could keep the processor from
    // this one.
    try {
      m_finder = std::thread([this] {
        AwaitStart();
        FindLines();
      });
    } catch (const std::exception&) {
    }
    try {
      for (int i = 0; i < workers; ++i) m_workers.emplace_back(&PartFormers::Work, this);
    } catch (const std::exception&) {
      // Fewer workers; with none, the channel's thread forms every part itself.
    }
    Publish(m_started, true, m_startSleeps);
  }
  ~PartFormers() {
    Publish(m_started, true, m_startSleeps);
    m_stop.store(true);
    for (std::thread& t : m_workers) t.join();
    if (m_finder.joinable()) m_finder.join();
    SlotMemory::Give(std::move(m_slotMemory));
  }

  // Part j, formed: here, when no worker has taken it yet (so the first part is not kept
  // waiting for the workers to wake), or by the worker that took it.
  const Slot& Await(std::size_t j) {
    Slot& slot = m_slots[j % m_slots.size()];
    std::size_t untaken = j;
    if (m_next.compare_exchange_strong(untaken, j + 1)) {
      FormHere(j, slot);
      return slot;
    }
    AwaitValue(slot.formed, m_channelSleeps, kChannelSpins,
               [j](std::size_t f) { return f == j + 1; });
    // A part a worker could not form (no memory) is formed again here, where a failure ends
    // the report as it would without parts.
    if (slot.thrown) FormHere(j, slot);
    return slot;
  }
  // Part j formed again here, up to the first line that would take it past `bytes`.
  const Slot& FormWithin(std::size_t j, std::size_t bytes) {
    m_hereSlot.thrown = false;
    Form(Here(), j, m_hereSlot, bytes);
    return m_hereSlot;
  }
  // The channel is done with part j.
  void Release(std::size_t j) { m_released.store(j + 1); }
  // Whether part j is formed already, so Await(j) returns at once.
  bool Formed(std::size_t j) const {
    return m_slots[j % m_slots.size()].formed.load() == j + 1;
  }

 private:
  void Form(PartChannel& channel, std::size_t j, Slot& slot, std::size_t limit = SIZE_MAX) {
    const PlannedPart& part = m_parts[j];
    PartInputs inputs;
    inputs.fd.fill(-1);
    inputs.begin.fill(-1);
    inputs.end.fill(-1);
    for (std::size_t u = 0; u < m_streams.size(); ++u) {
      const auto s = static_cast<std::size_t>(m_streams[u]);
      inputs.fd[s] = m_indexes[u].Descriptor();
      // A stream's first line starts the file. Reading past a part's last line does no harm,
      // so where that ends is not waited for.
      inputs.begin[s] = part.firstLine[s] == 0 ? 0 : m_indexes[u].Offset(part.firstAt[s]);
      inputs.end[s] = m_indexes[u].OffsetIfFound(part.endAt[s]);
    }
    slot.buffer.Clear();
    slot.buffer.Reserve(m_partBytes);
    channel.Begin(slot.buffer, inputs);
    channel.Limit(limit);
    m_form(channel, part.span);
    slot.itemsEnd = channel.ItemsEnd();
    slot.ranOut = channel.RanOut();
    slot.full = channel.Full();
  }
  void FormHere(std::size_t j, Slot& slot) {
    slot.thrown = false;
    Form(Here(), j, slot);
  }
  // The channel's own part channel, for the parts it forms itself.
  PartChannel& Here() {
    if (!m_here) m_here = std::make_unique<PartChannel>(m_engine, m_settings);
    return *m_here;
  }
  // Yielding rather than sleeping: a woken thread can take long to run again.
  void AwaitStart() {
    AwaitValue(m_started, m_startSleeps, kWorkerSpins, [](bool started) { return started; });
  }
  void FindLines() {
    for (const PlannedPart& part : m_parts) {
      if (m_stop.load(std::memory_order_relaxed)) break;
      for (std::size_t u = 0; u < m_streams.size(); ++u) {
        const auto s = static_cast<std::size_t>(m_streams[u]);
        m_indexes[u].FindUpTo(std::max(part.firstAt[s], part.endAt[s]));
      }
    }
  }
  void Work() {
    AwaitStart();
    PartChannel channel(m_engine, m_settings);
    const std::size_t slots = m_slots.size();
    for (;;) {
      // The next part not taken, once its slot is free (the channel is done with the part
      // before in it). A part is taken only then, so a worker that waits holds up no part: the
      // channel forms a part no worker took itself.
      std::size_t j = m_next.load();
      if (j >= m_parts.size() || m_stop.load(std::memory_order_relaxed)) return;
      if (j >= m_released.load() + slots) {
        NapUntil([&] {
          return m_released.load() + slots > j || m_stop.load(std::memory_order_relaxed);
        });
        continue;
      }
      if (!m_next.compare_exchange_weak(j, j + 1)) continue;
      Slot& slot = m_slots[j % slots];
      try {
        Form(channel, j, slot);
        slot.thrown = false;
      } catch (const std::exception&) {
        slot.thrown = true;
      }
      Publish(slot.formed, j + 1, m_channelSleeps);
    }
  }

  const ScheduleEngine& m_engine;
  const ReportSettings& m_settings;
  const std::vector<PlannedPart>& m_parts;
  const std::vector<int>& m_streams;  // the streams read, as numbered in PartInputs
  std::deque<LineIndex>& m_indexes;   // ... and their indexes
  ReportChannel::PartForm m_form;
  std::size_t m_partBytes;  // room for the biggest part expected
  std::vector<Slot> m_slots;
  SlotMemory m_slotMemory;
  std::thread m_finder;
  std::vector<std::thread> m_workers;
  std::unique_ptr<PartChannel> m_here;
  Slot m_hereSlot;  // a part formed again within a limit
  std::atomic<bool> m_started{false};
  std::atomic<bool> m_stop{false};
  std::atomic<std::size_t> m_next{0};      // the next part a worker takes
  std::atomic<std::size_t> m_released{0};  // parts the channel is done with
  std::atomic<int> m_channelSleeps{0}, m_startSleeps{0};
};

// The processors this process may run on (a processor set or affinity may allow fewer than the
// machine has), less one for the channel's thread. With two, one worker and the line finder
// would share them with the channel, which costs more than it gains: none then.
int WorkerCount(int wanted) {
  if (wanted >= 0) return wanted;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
  return cores < 3 ? 0 : std::min(cores - 1, kMostWorkers);
}

}  // namespace

void ReportChannel::WriteInParts(const PartLayout& layout, SectionForm whole, PartForm part) {
  m_settings.StopRequested = false;  // an item report starts with no stop requested
  if (WriteByParts(layout, part)) return;
  for (int section = 1; section <= layout.sections; ++section) {
    ItemSpan span;
    span.section = section;
    span.opensReport = section == 1;
    if (!whole(*this, span)) return;
  }
}

// Forms the report in parts when it goes to a file or the clipboard, is big enough, there are
// processors to spare and every input can be read again by position; false (nothing written)
// otherwise.
bool ReportChannel::WriteByParts(const PartLayout& layout, PartForm form) {
  const int workers = WorkerCount(PartWorkers);
  if (ToPrinter() || !m_output || workers <= 0) return false;
  const std::size_t estimate = EstimatedBytes();  // of the whole report
  const std::size_t target = PartBytesFor(estimate);
  std::int32_t partItems = PartItems;
  if (partItems <= 0) {
    const std::int64_t items = std::int64_t{layout.sections} *
                               (std::int64_t{Result().TotalCombinations} + Result().TotalExtras);
    if (items <= 0 || estimate < 2 * target) return false;
    partItems = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(target) * items / static_cast<std::int64_t>(estimate), 1,
        INT32_MAX / 2));
  }
  partItems = std::max<std::int32_t>(layout.itemsPerPage,
                                     partItems / layout.itemsPerPage * layout.itemsPerPage);

  unsigned streams = 0;
  std::vector<PlannedPart> parts = PlanParts(m_engine, m_settings, layout, partItems, streams);
  if (parts.size() < 2) return false;

  // Every stream read must be a regular file; the assignment list opens its name list here.
  if ((streams & 1u) && !m_inputs.Stream(0).IsOpen() &&
      !m_inputs.OpenNameList(m_settings.NameListFile))
    return false;
  std::vector<int> used;
  for (int s = 0; s < 8; ++s) {
    if ((streams & (1u << s)) == 0) continue;
    if (!m_inputs.Stream(s).IsRegularFile()) return false;
    used.push_back(s);
  }

  // Where each part's lines start and end in each stream.
  std::deque<LineIndex> indexes;
  for (const int stream : used) {
    const auto s = static_cast<std::size_t>(stream);
    std::vector<std::int64_t> wanted;
    wanted.reserve(2 * parts.size());
    for (const PlannedPart& p : parts) {
      wanted.push_back(p.firstLine[s]);
      wanted.push_back(p.endLine[s]);
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const LineIndex& index = indexes.emplace_back(m_inputs.Stream(stream).Descriptor(), wanted);
    for (PlannedPart& p : parts) {
      p.firstAt[s] = index.At(p.firstLine[s]);
      p.endAt[s] = index.At(p.endLine[s]);
    }
  }

  // The workers read a copy of the settings, which this thread may change meanwhile.
  const ReportSettings settings = m_settings;
  const std::int64_t total = parts.back().progress;
  const std::int32_t pages = parts.back().lastPage;
  // Room for twice the bytes a part is expected to hold (the estimate is for the report).
  std::size_t partBytes = 2 * target;
  if (estimate > 0)
    partBytes = std::max<std::size_t>(kLeastPartBytes, 2 * (estimate / parts.size() + 4096));
  const std::size_t slots = static_cast<std::size_t>(workers) + 2 + kBatchBytes / target;
  PartFormers formers(m_engine, settings, parts, used, indexes, form, workers, slots, partBytes);
  // The parts go out in batches. To a file a batch is every part formed by the time the one
  // before is written, up to about a megabyte: the kernel copies into a file faster in bigger
  // writes. To the clipboard each part goes on its own. A part's slot is free once written.
  std::vector<std::string_view> batch;
  std::size_t batchBytes = 0;
  auto writeBatch = [&](std::size_t end) {  // parts up to `end` are in the batch
    bool written = true;
    if (m_buffered) {
      bool retry = false;
      written = batch.empty() || Handle(m_buffered->WriteThrough(batch), retry);
    } else {
      for (const std::string_view text : batch) written = written && WriteReportText(text);
    }
    batch.clear();
    batchBytes = 0;
    if (!written || end == 0) return written;
    if (layout.pageProgress) {
      ShowPage(parts[end - 1].lastPage, pages);
    } else {
      ShowPercent(parts[end - 1].progress, total);
    }
    formers.Release(end - 1);
    return true;
  };
  auto add = [&](std::string_view text) {
    if (text.empty()) return;
    batch.push_back(text);
    batchBytes += text.size();
  };
  for (std::size_t j = 0;; ++j) {
    const bool more = j < parts.size();
    if (!batch.empty() &&
        (!more || !m_buffered || batchBytes >= kBatchBytes || !formers.Formed(j)) &&
        !writeBatch(j))
      break;
    if (!more) break;
    const PartFormers::Slot* formed = &formers.Await(j);
    // A part that does not fit on the clipboard ends with the last line that does.
    if (const std::size_t room = m_output->Room(); formed->buffer.Text().size() > room)
      formed = &formers.FormWithin(j, room);
    const PartFormers::Slot& slot = *formed;
    const std::string_view text = slot.buffer.Text();
    // The part's items, then (unless a stop came after them) what follows its last item.
    add(text.substr(0, slot.itemsEnd));
    if (slot.ranOut < 0 && !ItemDone(true)) {
      (void)writeBatch(j + 1);
      break;
    }
    add(text.substr(slot.itemsEnd));
    if (slot.ranOut >= 0 || slot.full) {
      if (!writeBatch(j + 1)) break;
      if (slot.ranOut == 0) {
        NamesOutOfData();
      } else if (slot.ranOut > 0) {
        RunsOutOfData(static_cast<Weekday>(slot.ranOut));
      } else {
        bool retry = false;
        Handle(OutputFault::ClipboardFull, retry);
      }
      break;
    }
    if (batch.empty() && !writeBatch(j + 1)) break;  // a part with nothing to write
  }
  return true;
}

}  // namespace quorvel
