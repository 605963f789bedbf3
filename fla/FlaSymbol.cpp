#include "fla/FlaSymbol.h"

#include "fla/FlaCounters.h"

namespace quillora {

FlaSymbol::FlaSymbol(FlaFormat format)
    : format_(format),
      timeline_(std::make_unique<FlaTimeline>(format)),
      id_(FlaCounters::takeNext(flaCounters().symbol)),
      name_("Symbol " + std::to_string(id_)) {}

}  // namespace quillora
