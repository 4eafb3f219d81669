// Seeds of the effect-file target: effects of the particle tests (texture emitters of each kind with modifiers of
// every family, timed windows, frame animation, a spline over the companion point set, model particles without a
// model), an empty effect and a few near misses. The first byte of each seed picks the loader's options.
#include <string>

#include "engine/particlefx/EffectFileText.h"
#include "support/SeedWriter.h"

namespace
{

using fxtest::Effect;
using fxtest::Emitter;
using fxtest::TextureBody;
using fxtest::Val;

std::string EffectSeed(int pick, const std::string& file)
{
    return std::string(1, static_cast<char>(pick)) + file;
}

std::string Modifier(const std::string& type, const std::string& body = "")
{
    return "<Modifier ModifierType='" + type + "'>" + body + "</Modifier>";
}

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string spline = "<Spline><Point X='0' Y='1'/><Point X='0.5' Y='0.2'/><Point X='1' Y='0'/></Spline>";
    const std::string look =
        Modifier("ColorModifierType", "<UltimateColor Red='1' Green='0.5' Blue='0'/>") +
        Modifier("ColorInterpolatorModifierType") + Modifier("ColorMergeModifierType") +
        Modifier("ColorSplineModifierType", "<SplinesColor>" + spline + spline + spline + "</SplinesColor>") +
        Modifier("OpacityModifierType", "<UltimateOpacityOverlay Value='1'/>") +
        Modifier("OpacityInterpolatorModifierType") + Modifier("OpacityOscillatorModifierType") +
        Modifier("OpacitySplineModifierType", "<SplineOpacity>" + spline + "</SplineOpacity>") +
        Modifier("ScaleModifierType") + Modifier("ScaleInterpolatorModifierType") +
        Modifier("ScaleOscillatorModifierType") + Modifier("ScaleMergeModifierType") +
        Modifier("ScaleFullSplineModifierType", "<ScaleFullSpline>" + spline + "</ScaleFullSpline>") +
        Modifier("ScaleSeparateSplineModifierType",
                 "<SplinesSeparateScale>" + spline + spline + "</SplinesSeparateScale>");
    const std::string motion = Modifier("RotationModifierType") + Modifier("RotationRateModifierType") +
                               Modifier("TrajectoryRotationModifierType") + Modifier("DampingModifierType") +
                               Modifier("LinearGravityModifierType") + Modifier("RadialForceModifierType") +
                               Modifier("RadialGravityModifierType") + Modifier("RectangleForceModifierType") +
                               Modifier("SingleForceModifierType") + Modifier("SpeedClampModifierType") +
                               Modifier("RectangleConstraintModifierType") +
                               Modifier("CadrAnimModifierType", "<DeltaTimeCadr Value='0.1'/><BLoop Value='true'/>" +
                                                                    Val("StartTime", "0.1") + Val("EndTime", "0.8"));
    const std::string release = "<ReleaseSpeed><Value Len='20' Angle='0.5' X='2' Z='3'/><Variation Len='5' "
                                "Angle='1'/></ReleaseSpeed><ReleaseImpulse><Value Len='4'/></ReleaseImpulse>"
                                "<ReleaseRotation Value='0.1' Variation='0.5' Steps='0.2'/>"
                                "<IsRotationBilateral Value='true'/><RotationVector Value='1' Variation='0.5'/>"
                                "<ParticlesPerTick Value='3' Variation='2'/><ParticleLiveTime Value='0.6' "
                                "Variation='0.2'/><ReleaseOpacityOverlay Value='0.4'/>"
                                "<OffsetStartPosition X='5' Y='0' Z='5'/><ParticleCadr Value='1' Variation='3'/>";
    seeds.Add("look", EffectSeed(8, Effect(Emitter("ParticlesCount='40'", TextureBody(release), look),
                                     Val("EffectName", "look") + "<Position X='3' Y='0' Z='4'/>" +
                                         Val("KoefSpeedTime", "1.5"))));
    seeds.Add("motion",
              EffectSeed(1 | 16, Effect(Emitter("EmitterType='Line' ParticlesCount='30'",
                                          TextureBody(release + Val("Length", "40") + Val("Angle", "0.3") +
                                                      Val("Rectilinear", "true") + Val("EmitBothWays", "true") +
                                                      Val("SpeedDirection", "true")),
                                          motion))));
    seeds.Add("spline", EffectSeed(2 | 4, Effect(Emitter("EmitterType='Spline' ParticlesCount='20'",
                                                   Val("SplineFileName", "path.qorp") + Val("FromPoints", "false") +
                                                       Val("ClosedSpline", "true") + TextureBody(release)) +
                                           Emitter("EmitterType='S' ParticlesCount='10'",
                                                   Val("SplineFileName", "path.qorp") + TextureBody()))));
    seeds.Add("windows", EffectSeed(40, Effect(Emitter("ParticlesCount='15'", TextureBody(Val("EmitStartTime", "0.05") +
                                                                                    Val("EmitLiveTime", "0.1"))) +
                                         Emitter("ParticlesCount='15'",
                                                 TextureBody(Val("EmitLiveTime", "0.1") + Val("FlipTexture", "1"))))));
    seeds.Add("model",
              EffectSeed(3, Effect(Emitter("ParticlesCount='5'", Val("ParticleType", "M") + Val("FileName", "none.qorm")))));
    seeds.Add("empty", EffectSeed(0, "<ParticleEffect><EffectSettings><Emitters/></EffectSettings></ParticleEffect>"));
    seeds.Add("zero-rate", EffectSeed(9, Effect(Emitter("", TextureBody(Val("TicksPerSecond", "0"))))));
    seeds.Add("broken", EffectSeed(0, "<ParticleEffect><EffectSettings><Emitters><Emitter"));
}
