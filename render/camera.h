// Where the camera is and how it is turned at clock value t, and the ray through one screen
// point. Everything in single precision, in exactly this order of operations: regrouping
// moves the last bit of many pixels.
#pragma once

#include <math.h>

#include "render/trig.h"
#include "render/vec3.h"

struct Camera {
    Vec3 origin;
    float s;  // sine of the rotation angle t * 0.3
    float c;  // its cosine
};

Camera CameraAt(float t);

// The camera-space ray (x, y, 1), normalised, turned by +a in the (forward, right) plane and
// by -a in the (forward, down) plane. yy is y * y, formed once per row.
inline Vec3 RayDirection(float x, float y, float yy, float s, float c) {
    const float q = (x * x + yy) + 1.0f;
    // A true square root and division, never an approximate reciprocal square root.
    const float m = 1.0f / sqrtf(q);
    const float mx = m * x;
    const float my = m * y;
    const float r = m * c - mx * s;
    Vec3 d;
    d.y = m * s + mx * c;
    d.x = r * c + my * s;
    d.z = my * c - r * s;
    return d;
}
