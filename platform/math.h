// Vectors, matrices and quaternions for the game, with the projection builders
// the screens and the board camera use. Header-only over glm.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vt {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using mat4 = glm::mat4;
using quat = glm::quat;

constexpr double pi = 3.14159265358979323846;

// Perspective projection; fovy in degrees. A far argument below the near one (or
// negative) gives the infinite-far form, so that nothing beyond the near plane is
// clipped.
inline mat4 perspective(float fovy_degrees, float aspect, float near_dist, float far_dist) {
    if (!(far_dist > near_dist)) return glm::infinitePerspective(glm::radians(fovy_degrees), aspect, near_dist);
    return glm::perspective(glm::radians(fovy_degrees), aspect, near_dist, far_dist);
}

inline mat4 ortho(float left, float right, float bottom, float top, float near_dist = -10000.0f,
                  float far_dist = 10000.0f) {
    return glm::ortho(left, right, bottom, top, near_dist, far_dist);
}

// Oblique (cavalier-style) projection: an orthographic projection of the box
// left..right, bottom..top, near..far after a shear that moves each point by
// depth_factor × z along the direction `angle_degrees` (measured from +x).
// A depth factor of 0 gives the plain orthographic projection.
inline mat4 oblique(float angle_degrees, float depth_factor, float left, float right, float bottom,
                    float top, float near_dist, float far_dist) {
    mat4 shear(1.0f);
    float a = glm::radians(angle_degrees);
    shear[2][0] = depth_factor * glm::cos(a);
    shear[2][1] = depth_factor * glm::sin(a);
    return glm::ortho(left, right, bottom, top, near_dist, far_dist) * shear;
}

inline mat4 look_at(vec3 eye, vec3 target, vec3 up) { return glm::lookAt(eye, target, up); }

inline float fract(float x) { return x - glm::floor(x); }
inline float sign(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

}  // namespace vt
