// The base 2D noise of the world: a classic gradient noise over a unit lattice with values of
// about 0..1 centred on 0.5. It is part of the saved-world format: the same seeds must give the
// same terrain on every machine and in every later version, so neither its table nor its
// arithmetic may ever change (a digest test pins it).
#pragma once

class GradientNoise2D {
public:
    static float Noise(float x, float y);
};
