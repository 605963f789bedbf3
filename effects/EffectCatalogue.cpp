// The registry's catalogue: one line per effect class. It lives beside the effect
// classes so that the engine knows none of them. Creation order follows the catalogue's
// groups; the lists sort themselves by name.
#include "effects/bounce_motion_stretch/BounceEffect.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"
#include "effects/bounce_motion_stretch/BouncyEffect.h"
#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"
#include "effects/bounce_motion_stretch/DropEffect.h"
#include "effects/bounce_motion_stretch/HardBounceEffect.h"
#include "effects/bounce_motion_stretch/JiggleEffect.h"
#include "effects/bounce_motion_stretch/PopOutEffect.h"
#include "effects/bounce_motion_stretch/SlideUpEffect.h"
#include "effects/bounce_motion_stretch/TriangleBounceEffect.h"
#include "effects/engine_own/DropShadowEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/BlowOutEffect.h"
#include "effects/exit_entrance/BlurEffect.h"
#include "effects/exit_entrance/BlurOutEffect.h"
#include "effects/exit_entrance/ExitDownEffect.h"
#include "effects/exit_entrance/ExitLeftEffect.h"
#include "effects/exit_entrance/ExitRightEffect.h"
#include "effects/exit_entrance/ExitUpEffect.h"
#include "effects/exit_entrance/Explode2Effect.h"
#include "effects/exit_entrance/ExplodeEffect.h"
#include "effects/exit_entrance/FadeInEffect.h"
#include "effects/exit_entrance/FadeOutEffect.h"
#include "effects/exit_entrance/FadeOutTallEffect.h"
#include "effects/exit_entrance/FadeOutWideEffect.h"
#include "effects/exit_entrance/FallAwayEffect.h"
#include "effects/exit_entrance/HelicopterEffect.h"
#include "effects/exit_entrance/JumpOffEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/PulseEffect.h"
#include "effects/exit_entrance/PulseOutEffect.h"
#include "effects/exit_entrance/RemoveEffect.h"
#include "effects/exit_entrance/ScaleAwayEffect.h"
#include "effects/exit_entrance/SkewOffEffect.h"
#include "effects/exit_entrance/SlideAwayEffect.h"
#include "effects/exit_entrance/SlideDownEffect.h"
#include "effects/exit_entrance/SpinAwayEffect.h"
#include "effects/exit_entrance/SpinOutEffect.h"
#include "effects/shape_script/AirportEffect.h"
#include "effects/shape_script/BitmapEffect.h"
#include "effects/shape_script/DiffuseLight2Effect.h"
#include "effects/shape_script/DiffuseLightEffect.h"
#include "effects/shape_script/DotPoofEffect.h"
#include "effects/shape_script/DotTrailEffect.h"
#include "effects/shape_script/DotsEffect.h"
#include "effects/shape_script/EqualizerEffect.h"
#include "effects/shape_script/ExplodeInEffect.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/LetterFieldSpinEffect.h"
#include "effects/shape_script/LineGroupEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/NovaEffect.h"
#include "effects/shape_script/Psychedelic1Effect.h"
#include "effects/shape_script/Psychedelic2Effect.h"
#include "effects/shape_script/TwitchEffect.h"
#include "effects/shape_script/TypewriteEffect.h"
#include "effects/shape_script/WhiteStreakEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/TextItem.h"

namespace quillora {

namespace {

template <class Effect>
void addEntrance(EffectRegistry& registry) {
  registry.add(std::make_unique<Effect>());
}

template <class Effect>
void addExit(EffectRegistry& registry) {
  registry.addOut(std::make_unique<Effect>());
}

}  // namespace

bool EffectRegistry::build() {
  // Entrance effects, group by group.
  addEntrance<NoneEffect>(*this);
  addEntrance<DropShadowEffect>(*this);
  addEntrance<FadeInEffect>(*this);
  addEntrance<BlurEffect>(*this);
  addEntrance<PulseEffect>(*this);
  addEntrance<PulseOutEffect>(*this);
  // Group A.
  addEntrance<AirportEffect>(*this);
  // Group B.
  addEntrance<BitmapEffect>(*this);
  addEntrance<BounceEffect>(*this);
  addEntrance<BounceSplitEffect>(*this);
  addEntrance<BounceStretchEffect>(*this);
  addEntrance<BouncyEffect>(*this);
  // Group D.
  addEntrance<DiffuseLightEffect>(*this);
  addEntrance<DiffuseLight2Effect>(*this);
  addEntrance<DotPoofEffect>(*this);
  addEntrance<DotTrailEffect>(*this);
  addEntrance<DotsEffect>(*this);
  addEntrance<DoubleBounceEffect>(*this);
  addEntrance<DropEffect>(*this);
  // Group E.
  addEntrance<EqualizerEffect>(*this);
  addEntrance<ExplodeInEffect>(*this);
  // Group H.
  addEntrance<HardBounceEffect>(*this);
  // Group J.
  addEntrance<JiggleEffect>(*this);
  // Group L.
  addEntrance<LetterFieldEffect>(*this);
  addEntrance<LetterFieldSpinEffect>(*this);
  addEntrance<LineGroupEffect>(*this);
  // Group M.
  addEntrance<MatrixEffect>(*this);
  // Group N.
  addEntrance<NovaEffect>(*this);
  // Group P.
  addEntrance<PopOutEffect>(*this);
  addEntrance<Psychedelic1Effect>(*this);
  addEntrance<Psychedelic2Effect>(*this);
  // Group S.
  addEntrance<SlideUpEffect>(*this);
  // Group T.
  addEntrance<TriangleBounceEffect>(*this);
  addEntrance<TwitchEffect>(*this);
  addEntrance<TypewriteEffect>(*this);
  // Group W.
  addEntrance<WhiteStreakEffect>(*this);

  // Every new item starts with "[None]".
  TextItem::setDefaultEffectMaker([] { return std::make_unique<NoneEffect>(); });

  // Exit effects.
  addExit<NoneOutEffect>(*this);
  addExit<RemoveEffect>(*this);
  addExit<ExitDownEffect>(*this);
  addExit<ExitLeftEffect>(*this);
  addExit<ExitRightEffect>(*this);
  addExit<ExitUpEffect>(*this);
  addExit<BlowOutEffect>(*this);
  addExit<BlurOutEffect>(*this);
  addExit<ExplodeEffect>(*this);
  addExit<Explode2Effect>(*this);
  addExit<FadeOutEffect>(*this);
  addExit<FadeOutTallEffect>(*this);
  addExit<FadeOutWideEffect>(*this);
  addExit<FallAwayEffect>(*this);
  addExit<HelicopterEffect>(*this);
  addExit<JumpOffEffect>(*this);
  addExit<ScaleAwayEffect>(*this);
  addExit<SkewOffEffect>(*this);
  addExit<SlideAwayEffect>(*this);
  addExit<SlideDownEffect>(*this);
  addExit<SpinAwayEffect>(*this);
  addExit<SpinOutEffect>(*this);
  return true;
}

}  // namespace quillora
