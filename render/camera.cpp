#include "render/camera.h"

Camera CameraAt(float t) {
    const float a = t * 0.3f;
    Camera cam;
    cam.s = SinCorrectlyRounded(a);
    cam.c = CosCorrectlyRounded(a);
    cam.origin.x = cam.c * 0.14f + 0.5f;
    // The drift is (t * 3) * 0.14, not t * 0.42: the two differ in the last bit.
    cam.origin.y = SinCorrectlyRounded(t * 0.14f - 0.1f) + (t * 3.0f) * 0.14f;
    cam.origin.z = SinCorrectlyRounded(t * 0.2f) * 0.14f + 0.5f;
    return cam;
}
