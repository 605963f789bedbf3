#pragma once
#include <cstdint>
#include <vector>

namespace quillora {

// Whether a movie's items fit into the 65535 character ids and depths a SWF movie numbers.
// The builds count both with 16-bit counters; a step that finds too few left leaves its
// letters, clips or whole item out, and a step that does not look wraps round onto ids in
// use. Either way the movie would be cut, so the export refuses it instead, saying how
// many items fit.
//
// The builds are watched item by item. A movie that never came near the end is complete
// as built; one that did is judged against what each item takes when nothing runs out
// (TextDocument::measureSwfItems), which costs a second build and so is asked only then.
class SwfItemFit {
 public:
  static constexpr int32_t kLastNumber = 65535;
  // More than any one step of a build asks to have left before it defines anything: a
  // build that stays below this distance from the end has left nothing out.
  static constexpr int32_t kReserve = 16;

  // Ids and depths an item took (or the counters after it).
  struct Counters {
    int32_t ids = 0;
    int32_t depths = 0;
    bool operator==(const Counters&) const = default;
  };

  // The counters as the first item finds them; trailingDepths are the depths the movie
  // takes after its last item (the stage button, the text sprite's placement).
  SwfItemFit(uint16_t ids, uint16_t depths, int32_t trailingDepths);

  // The counters as the item just built left them.
  void itemBuilt(uint16_t ids, uint16_t depths);

  // Whether something may have been left out: a counter went back (it wrapped) or came
  // within kReserve of the end. False means every item is complete.
  bool nearTheEnd() const;

  // How many leading items were built complete, given what each takes when nothing runs
  // out: an item whose counters moved by less (or went back) lost something, and the
  // depths after an item must leave room for the trailing ones.
  int32_t itemsThatFit(const std::vector<Counters>& needs) const;
  int32_t itemCount() const { return static_cast<int32_t>(after_.size()); }

 private:
  Counters start_;
  int32_t trailingDepths_;
  std::vector<Counters> after_;
  bool wentBack_ = false;
};

}  // namespace quillora
