/*
 * Tests two world shapes for overlap and tells how to part them. Touch picks a routine by both
 * kinds; the normal it returns points from b towards a, and the depth is how far to move along it.
 * A capsule is reduced to a ball: first the point of its segment that matters most to the other
 * shape is found, then a ball of its radius is tested there. So all pairs but two boxes end in
 * SphereSphere or SphereBox. No state is kept between calls.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

// t is how far along the segment the point falls, clamped to its ends. From (0, 0, 0) to (4, 0, 0)
// the point (6, 1, 0) gives 24 / 16 = 1.5, clamped to 1, which is b.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    Vector3 ab = b - a;
    float length2 = glm::dot(ab, ab);
    if (length2 < kTiny) return a;
    float t = std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

// The closest points of two segments p1-q1 and p2-q2 (clamped to both).
void ClosestBetweenSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& on1, Vector3& on2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a < kTiny && e < kTiny) {
        on1 = p1;
        on2 = p2;
        return;
    }
    if (a < kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e < kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denominator = a * e - b * b;
            // Parallel segments have no single closest pair and a denominator near 0, so s starts
            // at 0 and t follows from it.
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is held at an end, the old s no longer fits and is worked out again for that
            // end. For (0, 0, 0)-(4, 0, 0) and (1, 1, 0)-(3, 3, 0), s is first 0 and t is -0.5;
            // with t set to 0, s becomes 4 / 16 = 0.25, the point (1, 0, 0).
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    on1 = p1 + d1 * s;
    on2 = p2 + d2 * t;
}

Contact SphereSphere(Vector3 a, float ra, Vector3 b, float rb) {
    Contact contact;
    Vector3 d = a - b;
    float distance = glm::length(d);
    // Balls that only just meet do not count as touching.
    if (distance >= ra + rb) return contact;
    contact.touching = true;
    contact.normal = distance > kTiny ? d / distance : Vector3(0, 1, 0);   // stacked centres: out upwards
    contact.depth = ra + rb - distance;
    return contact;
}

// A ball against a box; a centre inside the box leaves through the nearest face.
Contact SphereBox(Vector3 center, float radius, const Shape& box) {
    Contact contact;
    Quaternion inverse = glm::conjugate(box.rotation);
    Vector3 local = inverse * (center - box.center);
    Vector3 clamped = glm::clamp(local, -box.halfSize, box.halfSize);
    Vector3 d = local - clamped;
    float distance2 = glm::dot(d, d);
    // A centre inside the box is not changed by the clamp, so d is 0 and gives no direction; the
    // faces have to decide below.
    if (distance2 > kTiny * kTiny) {
        float distance = std::sqrt(distance2);
        if (distance >= radius) return contact;
        contact.touching = true;
        contact.normal = box.rotation * (d / distance);
        contact.depth = radius - distance;
        return contact;
    }
    int axis = 0;
    float nearest = box.halfSize.x - std::abs(local.x);
    for (int i = 1; i < 3; ++i) {
        float room = box.halfSize[i] - std::abs(local[i]);
        if (room < nearest) {
            nearest = room;
            axis = i;
        }
    }
    Vector3 out(0, 0, 0);
    out[axis] = local[axis] < 0 ? -1.0f : 1.0f;
    contact.touching = true;
    contact.normal = box.rotation * out;
    // The centre has to reach the face and then go a radius further. With half size 1, local x 0.8
    // and radius 0.5 the depth is 0.5 + 0.2 = 0.7, which leaves the centre at 1.5 and the ball
    // just against the face.
    contact.depth = radius + nearest;
    return contact;
}

// How far a point is outside the box, negative inside: convex along any line.
float SignedDistanceToBox(Vector3 point, const Shape& box) {
    Vector3 local = glm::abs(glm::conjugate(box.rotation) * (point - box.center)) - box.halfSize;
    Vector3 outside = glm::max(local, Vector3(0, 0, 0));
    // Only one term counts at a time: outside the box the second is 0, inside it the first is.
    return glm::length(outside) + std::min(std::max(local.x, std::max(local.y, local.z)), 0.0f);
}

// The point of the segment deepest in (or nearest to) the box, by a ternary search of the convex
// signed distance.
Vector3 DeepestOnSegment(Vector3 a, Vector3 b, const Shape& box) {
    float low = 0, high = 1;
    // Each round keeps two thirds of the range, so 30 rounds narrow it to about five millionths of
    // the segment. On equal distances the part nearer a is kept.
    for (int i = 0; i < 30; ++i) {
        float m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
        if (SignedDistanceToBox(a + (b - a) * m1, box) <= SignedDistanceToBox(a + (b - a) * m2, box))
            high = m2;
        else
            low = m1;
    }
    return a + (b - a) * ((low + high) / 2);
}

// Two boxes by separating axes: the face normals of both and the crossings of their edges; the
// axis of least overlap is the way out.
Contact BoxBox(const Shape& a, const Shape& b) {
    Contact contact;
    Vector3 axesA[3] = {a.rotation * Vector3(1, 0, 0), a.rotation * Vector3(0, 1, 0), a.rotation * Vector3(0, 0, 1)};
    Vector3 axesB[3] = {b.rotation * Vector3(1, 0, 0), b.rotation * Vector3(0, 1, 0), b.rotation * Vector3(0, 0, 1)};
    Vector3 between = a.center - b.center;
    float least = 3.4e38f;
    Vector3 best(0, 1, 0);
    auto test = [&](Vector3 axis) {
        float length = glm::length(axis);
        if (length < 1e-4f) return true;   // parallel edges: the face axes decide
        axis /= length;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.halfSize[i] * std::abs(glm::dot(axesA[i], axis));
            rb += b.halfSize[i] * std::abs(glm::dot(axesB[i], axis));
        }
        float along = glm::dot(between, axis);
        float overlap = ra + rb - std::abs(along);
        // One axis with a gap between the boxes proves them apart, so the remaining axes need no
        // test. Half sizes of 0.5 with centres 0.8 apart along an axis overlap by 0.5 + 0.5 - 0.8
        // = 0.2.
        if (overlap <= 0) return false;
        if (overlap < least) {
            least = overlap;
            // The axis is turned to point from b to a, so that moving a along it parts the boxes.
            best = along < 0 ? -axis : axis;
        }
        return true;
    };
    // The face axes go first, and as only a smaller overlap replaces the best, an edge crossing
    // that ties with a face does not win.
    for (int i = 0; i < 3; ++i)
        if (!test(axesA[i]) || !test(axesB[i])) return contact;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(axesA[i], axesB[j]))) return contact;
    contact.touching = true;
    contact.normal = best;
    contact.depth = least;
    return contact;
}

Contact Reversed(Contact contact) {
    contact.normal = -contact.normal;
    return contact;
}

}  // namespace

Shape Shape::Sphere(Vector3 center, float radius) {
    Shape shape;
    shape.kind = Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

Shape Shape::Box(Vector3 center, Vector3 halfSize, Quaternion rotation) {
    Shape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.halfSize = halfSize;
    shape.rotation = rotation;
    return shape;
}

Shape Shape::Capsule(Vector3 start, Vector3 end, float radius) {
    Shape shape;
    shape.kind = Kind::Capsule;
    shape.start = start;
    shape.end = end;
    shape.center = (start + end) * 0.5f;
    shape.radius = radius;
    return shape;
}

// All three points move whatever the kind, so a caller need not ask, and a capsule's centre stays
// in the middle of its segment.
void Shape::Move(Vector3 offset) {
    center += offset;
    start += offset;
    end += offset;
}

// This is half the width, not the whole: a ball 1 across gives 0.5. MoveBody takes its piece
// length and its spin radius from it.
float Shape::Thinnest() const {
    if (kind == Kind::Box) return std::min(halfSize.x, std::min(halfSize.y, halfSize.z));
    return radius;
}

BroadBox BroadBoxOf(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Sphere:
            return {shape.center - Vector3(shape.radius), shape.center + Vector3(shape.radius)};
        case Shape::Kind::Capsule:
            return {glm::min(shape.start, shape.end) - Vector3(shape.radius),
                    glm::max(shape.start, shape.end) + Vector3(shape.radius)};
        case Shape::Kind::Box: {
            glm::mat3 r = glm::mat3_cast(shape.rotation);
            Vector3 extent(0, 0, 0);
            // The columns are the box's own axes in the world, and their absolute parts add up to
            // its reach along x, y and z. A box of half size 1 turned 45 degrees about y reaches
            // 0.707 + 0.707 = 1.414 along x.
            for (int column = 0; column < 3; ++column) extent += glm::abs(r[column]) * shape.halfSize[column];
            return {shape.center - extent, shape.center + extent};
        }
    }
    return {shape.center, shape.center};
}

Contact Touch(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    switch (a.kind) {
        case K::Sphere:
            switch (b.kind) {
                case K::Sphere: return SphereSphere(a.center, a.radius, b.center, b.radius);
                case K::Box: return SphereBox(a.center, a.radius, b);
                case K::Capsule:
                    return SphereSphere(a.center, a.radius, ClosestOnSegment(b.start, b.end, a.center), b.radius);
            }
            break;
        case K::Capsule:
            switch (b.kind) {
                case K::Sphere:
                    return SphereSphere(ClosestOnSegment(a.start, a.end, b.center), a.radius, b.center, b.radius);
                case K::Box: return SphereBox(DeepestOnSegment(a.start, a.end, b), a.radius, b);
                case K::Capsule: {
                    Vector3 onA, onB;
                    ClosestBetweenSegments(a.start, a.end, b.start, b.end, onA, onB);
                    return SphereSphere(onA, a.radius, onB, b.radius);
                }
            }
            break;
        case K::Box:
            switch (b.kind) {
                case K::Box: return BoxBox(a, b);
                case K::Sphere:
                // The swapped call has the ball or capsule first, so it goes no deeper than once;
                // its normal points towards b and has to be turned round.
                case K::Capsule: return Reversed(Touch(b, a));
            }
            break;
    }
    return {};
}

}  // namespace engine
