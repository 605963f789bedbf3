// The registry's catalogue: one line per effect class. It lives beside the effect
// classes so that the engine knows none of them. Creation order follows the catalogue's
// groups; the lists sort themselves by name.
#include "effects/bounce_motion_stretch/BounceEffect.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"
#include "effects/bounce_motion_stretch/BouncyEffect.h"
#include "effects/bounce_motion_stretch/BumpEffect.h"
#include "effects/bounce_motion_stretch/ComeInEffect.h"
#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"
#include "effects/bounce_motion_stretch/DropEffect.h"
#include "effects/bounce_motion_stretch/FromBottomEffect.h"
#include "effects/bounce_motion_stretch/FromLeftEffect.h"
#include "effects/bounce_motion_stretch/FromRightEffect.h"
#include "effects/bounce_motion_stretch/FromTopEffect.h"
#include "effects/bounce_motion_stretch/HardBounceEffect.h"
#include "effects/bounce_motion_stretch/JiggleEffect.h"
#include "effects/bounce_motion_stretch/JumpFallInEffect.h"
#include "effects/bounce_motion_stretch/MiniDropEffect.h"
#include "effects/bounce_motion_stretch/PopOutEffect.h"
#include "effects/bounce_motion_stretch/SlideUpEffect.h"
#include "effects/bounce_motion_stretch/SquareZigZagEffect.h"
#include "effects/bounce_motion_stretch/StitchEffect.h"
#include "effects/bounce_motion_stretch/TriangleBounceEffect.h"
#include "effects/bounce_motion_stretch/UTurnEffect.h"
#include "effects/bounce_motion_stretch/UpDownEffect.h"
#include "effects/bounce_motion_stretch/WallBangEffect.h"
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
#include "effects/shape_script/EqualizerEffect.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/LetterFieldSpinEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/Psychedelic1Effect.h"
#include "effects/shape_script/Psychedelic2Effect.h"
#include "effects/shape_script/TwitchEffect.h"
#include "effects/shape_script/TypewriteEffect.h"
#include "effects/turn_glow/DoubleQuarterTurnEffect.h"
#include "effects/turn_glow/DropFlipEffect.h"
#include "effects/turn_glow/FlipInSplitEffect.h"
#include "effects/turn_glow/FlyingRollEffect.h"
#include "effects/turn_glow/KickInEffect.h"
#include "effects/turn_glow/MultiSkewEffect.h"
#include "effects/turn_glow/QuarterTurnEffect.h"
#include "effects/turn_glow/Revert2Effect.h"
#include "effects/turn_glow/RevertEffect.h"
#include "effects/turn_glow/SkewEffect.h"
#include "effects/turn_glow/SmallRollEffect.h"
#include "effects/turn_glow/SpinThruEffect.h"
#include "effects/turn_glow/SpinnerEffect.h"
#include "effects/turn_glow/SpinnerHorizontalEffect.h"
#include "effects/turn_glow/SpiralEffect.h"
#include "effects/turn_glow/StairFlipEffect.h"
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
  addEntrance<BounceEffect>(*this);
  addEntrance<BounceSplitEffect>(*this);
  addEntrance<BounceStretchEffect>(*this);
  addEntrance<BouncyEffect>(*this);
  addEntrance<BumpEffect>(*this);
  // Group C.
  addEntrance<ComeInEffect>(*this);
  // Group D.
  addEntrance<DoubleBounceEffect>(*this);
  addEntrance<DoubleQuarterTurnEffect>(*this);
  addEntrance<DropEffect>(*this);
  addEntrance<DropFlipEffect>(*this);
  // Group E.
  addEntrance<EqualizerEffect>(*this);
  // Group F.
  addEntrance<FlipInSplitEffect>(*this);
  addEntrance<FlyingRollEffect>(*this);
  addEntrance<FromBottomEffect>(*this);
  addEntrance<FromLeftEffect>(*this);
  addEntrance<FromRightEffect>(*this);
  addEntrance<FromTopEffect>(*this);
  // Group H.
  addEntrance<HardBounceEffect>(*this);
  addEntrance<SpinnerHorizontalEffect>(*this);
  // Group J.
  addEntrance<JiggleEffect>(*this);
  addEntrance<JumpFallInEffect>(*this);
  // Group K.
  addEntrance<KickInEffect>(*this);
  // Group L.
  addEntrance<LetterFieldEffect>(*this);
  addEntrance<LetterFieldSpinEffect>(*this);
  // Group M.
  addEntrance<MatrixEffect>(*this);
  addEntrance<MiniDropEffect>(*this);
  addEntrance<MultiSkewEffect>(*this);
  // Group P.
  addEntrance<PopOutEffect>(*this);
  addEntrance<Psychedelic1Effect>(*this);
  addEntrance<Psychedelic2Effect>(*this);
  // Group Q.
  addEntrance<QuarterTurnEffect>(*this);
  // Group R.
  addEntrance<RevertEffect>(*this);
  addEntrance<Revert2Effect>(*this);
  // Group S.
  addEntrance<SkewEffect>(*this);
  addEntrance<SlideUpEffect>(*this);
  addEntrance<SmallRollEffect>(*this);
  addEntrance<SpinThruEffect>(*this);
  addEntrance<SpinnerEffect>(*this);
  addEntrance<SpiralEffect>(*this);
  addEntrance<SquareZigZagEffect>(*this);
  addEntrance<StairFlipEffect>(*this);
  addEntrance<StitchEffect>(*this);
  // Group T.
  addEntrance<TriangleBounceEffect>(*this);
  addEntrance<TwitchEffect>(*this);
  addEntrance<TypewriteEffect>(*this);
  // Group U.
  addEntrance<UpDownEffect>(*this);
  addEntrance<UTurnEffect>(*this);
  // Group W.
  addEntrance<WallBangEffect>(*this);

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
