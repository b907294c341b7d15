#pragma once

#include <array>
#include <cmath>

namespace kestrum::snapshot {

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline bool IsZero(Vec3 a) { return a.x == 0 && a.y == 0 && a.z == 0; }

// A point kept in single precision: meshes hold millions of them, and part coordinates need
// no more.
struct Vec3f {
    float x = 0;
    float y = 0;
    float z = 0;
};

inline Vec3f ToFloat(Vec3 v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
inline Vec3 ToDouble(Vec3f v) { return {v.x, v.y, v.z}; }

// A 3x3 matrix stored row by row, as an LDraw type 1 line writes it.
struct Matrix3 {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    Vec3 operator*(Vec3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    Matrix3 operator*(const Matrix3& o) const {
        Matrix3 r;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                r.m[row * 3 + col] =
                    m[row * 3] * o.m[col] + m[row * 3 + 1] * o.m[3 + col] + m[row * 3 + 2] * o.m[6 + col];
        return r;
    }
    Vec3 Column(int col) const { return {m[col], m[3 + col], m[6 + col]}; }
};

inline double Determinant(const Matrix3& m) { return Dot(m.Column(0), Cross(m.Column(1), m.Column(2))); }

// The matrix that carries normals along with the points `m` moves: (m a) x (m b) = C (a x b).
// Unlike the inverse transpose it exists for flat placements too.
inline Matrix3 Cofactor(const Matrix3& m) {
    const Vec3 c0 = Cross(m.Column(1), m.Column(2));
    const Vec3 c1 = Cross(m.Column(2), m.Column(0));
    const Vec3 c2 = Cross(m.Column(0), m.Column(1));
    return {{c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z}};
}

// Placement of a sub-file: p' = linear * p + offset.
struct Transform {
    Matrix3 linear;
    Vec3 offset;

    Vec3 Apply(Vec3 p) const { return linear * p + offset; }
    // The placement of something placed by `inner` inside this placement.
    Transform Then(const Transform& inner) const { return {linear * inner.linear, Apply(inner.offset)}; }
};

}  // namespace kestrum::snapshot
