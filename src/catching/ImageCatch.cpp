/*
 * Plays the portrait's animation from the start on each activation and switches the object off at
 * the end.
 */
#include "catching/ImageCatch.h"

#include "engine/core/Time.h"
#include "engine/gui/Image.h"
#include "engine/math/Maths.h"

void ImageCatch::OnActivated() {
    StopRoutines();
    StartRoutine(Animation());
}

engine::Routine ImageCatch::Animation() {
    engine::Image* image = Get<engine::Image>();
    const engine::Vector2 full = image ? image->size : engine::Vector2{0.0f};
    for (float t = 0.0f; t < kSeconds; t += engine::Time::frameTime) {
        if (image) {
            // Size runs from 0.6 at the start to full at 0.25 s; alpha starts to fall at 2 s and
            // is 0.5 at 2.25 s.
            const float grow = engine::Maths::Clamp01(t / 0.25f);           // pops in
            const float fade = engine::Maths::Clamp01((kSeconds - t) / 0.5f);   // and fades at the end
            image->size = full * (0.6f + 0.4f * grow);
            image->color.a = fade;
        }
        co_await engine::NextFrame{};
    }
    // Restored before hiding, since the next run takes its full size from the image.
    if (image) {
        image->size = full;
        image->color.a = 1.0f;
    }
    ImageOff();
}

void ImageCatch::ImageOff() { object().SetOn(false); }
