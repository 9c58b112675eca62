/*
 * Implements the rotations, 4x4 transforms and colour parsing that the engine's maths types
 * declare. Matrices are stored by column, m[column][row], and multiply column vectors, so in a
 * product the right-hand factor acts first; quaternion products follow the same order. Euler and
 * EulerAngles share one axis order and must be changed together. Rotating a vector, Slerp and
 * Angle expect unit quaternions and do not normalise their input.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle because it acts on a vector from both sides: 180 degrees
    // about y gives (0, 1, 0) with w near 0.
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to have a direction; dividing would give infinities or NaN, so it counts as no
    // rotation.
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // The expanded form of q * v * conjugate(q), cheaper than two quaternion products. For 90
    // degrees about z and v = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last
    // cross product adds (-1, 0, 0), giving (0, 1, 0).
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one sign makes the blend take the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the division below loses precision,
    // so a straight blend is normalised instead. This branch also keeps a dot product rounded
    // above 1 away from acos.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result lies between 0 and 180 degrees.
    // The cap at 1 keeps rounding from making acos return NaN.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Snaps to 0 so that rounding noise around zero does not read as almost a full turn: -0.0001
    // would otherwise come out as 359.9999. An ordinary negative angle just wraps, -90 to 270.
    if (r >= 359.9995f) r = 0;
    return r;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of q = qy * qx * qz for the rotation matrix R = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Looking straight up or down, y and z turn about the same line and only their combination is
    // known. All of it goes to y and z is set to 0: Euler(90, 30, 10) reads back as about (90, 20,
    // 0), the same rotation.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1 - 2.0f * (q.y * q.y + q.z * q.z)) * Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Rad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1 - 2.0f * (q.x * q.x + q.y * q.y)) * Rad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1 - 2.0f * (q.x * q.x + q.z * q.z)) * Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // Each of the first three columns is where a scaled axis lands after the rotation, and the
    // fourth is the translation. That equals translation * rotation * scale without multiplying
    // matrices: a point is scaled first and moved last.
    Vec3 cx = r * Vec3{s.x, 0, 0};
    Vec3 cy = r * Vec3{0, s.y, 0};
    Vec3 cz = r * Vec3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[0][1] = cx.y;
    out.m[0][2] = cx.z;
    out.m[0][3] = 0;
    out.m[1][0] = cy.x;
    out.m[1][1] = cy.y;
    out.m[1][2] = cy.z;
    out.m[1][3] = 0;
    out.m[2][0] = cz.x;
    out.m[2][1] = cz.y;
    out.m[2][2] = cz.z;
    out.m[2][3] = 0;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    // The point's fourth coordinate is taken as 1, which adds the translation. The bottom row is
    // not used, so there is no perspective divide.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // Leaves the translation column out: directions turn and scale but do not move.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
    // General 4x4 inverse by cofactors (row-major view of the column-major storage).
    float a[16], inv[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            a[c * 4 + r] = m[c][r];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along a[0] to a[3], reusing the cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A matrix that cannot be inverted yields a default-constructed Mat4, with no other sign to
    // the caller. The limit is on the determinant, so a uniform scale of 1e-7 (determinant 1e-21)
    // already falls under it.
    if (std::fabs(det) < 1e-20f) return out;
    float invDet = 1.0f / det;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out.m[c][r] = inv[c * 4 + r] * invDet;
    return out;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return 10 + c - 'a';
    return -1;
}

// Accepts "#RRGGBB" or "#RRGGBBAA" in either letter case; alpha stays 1 when it is not given.
// "#FF8000" gives 1, 128 / 255 = 0.502, 0 and 1. On failure out is left untouched, since it is
// written only after every digit has been read.
bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, Color c) {
    // Prints the raw float components, which is not a form FromHex reads back.
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine
