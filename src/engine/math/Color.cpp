/*
 * Converts colours between float and byte channels, and blends them.
 */
#include "engine/math/Color.h"

#include "engine/math/Maths.h"

namespace engine {

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32 Color::ToColor32() const {
    auto byte = [](float v) {
        // 0.5 gives 127.5, which rounds to the even 128; not-a-number passes Clamp01 and becomes
        // 0.
        return static_cast<std::uint8_t>(Maths::RoundToInt(Maths::Clamp01(v) * 255.0f));
    };
    return {byte(r), byte(g), byte(b), byte(a)};
}

Color Color::Lerp(Color from, Color to, float t) {
    t = Maths::Clamp01(t);
    return from + (to - from) * t;
}

}  // namespace engine
