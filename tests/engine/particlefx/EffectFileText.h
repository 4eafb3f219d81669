#pragma once
// Effect files put together from small parts: the effect with its settings and emitters, an emitter with its
// elements and modifiers, and the texture emitter the tests and the fuzz seeds share (the 64 x 16 strip
// "spark.tga" of four frames).

#include <string>

namespace fxtest
{

// `<Name Value='value'/>`.
inline std::string Val(const std::string& name, const std::string& value)
{
    return "<" + name + " Value='" + value + "'/>";
}

// An emitter element: attributes of "Emitter", its parameter elements, and its modifiers.
inline std::string Emitter(const std::string& attributes, const std::string& body, const std::string& modifiers = "")
{
    return "<Emitter " + attributes + ">" + body +
           (modifiers.empty() ? "" : "<Modifiers>" + modifiers + "</Modifiers>") + "</Emitter>";
}

// A texture emitter of the 64 x 16 strip "spark.tga" (four frames of 16 x 16), one particle a tick.
inline std::string TextureBody(const std::string& extra = "")
{
    return Val("ParticleType", "T") + Val("FileName", "spark.tga") + Val("TextureCadr", "4") + extra;
}

inline std::string Effect(const std::string& emitters, const std::string& settings = "")
{
    return "<ParticleEffect><EffectSettings>" + settings + "<Emitters>" + emitters +
           "</Emitters></EffectSettings></ParticleEffect>";
}

// The texture strip "spark.tga": 64 x 16 pixels, 32-bit, top row first.
inline std::string SparkTga()
{
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 64;
    tga[14] = 16;
    tga[16] = 32;
    tga[17] = 0x20;
    for (int i = 0; i < 64 * 16; ++i)
    {
        tga += std::string{'\x40', '\x80', '\xc0', '\xff'};
    }
    return tga;
}

} // namespace fxtest
