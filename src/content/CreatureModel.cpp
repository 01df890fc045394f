/*
 * Turns a species' look into block meshes, and those into scene objects that move. Make picks the
 * measurements of the look's body plan, fills one box list for the still body, and gives each
 * limb, tail and wing a mesh of its own whose origin is the joint it turns about. Each box carries
 * just a place in a one-row colour strip, so one material serves the whole figure. Of keeps the
 * finished model of a species; Build hangs scene objects on those shared meshes and hands the
 * animator two pose functions that turn the joints.
 */
#include "content/CreatureModel.h"

#include <cmath>

#include "creatures/Species.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Maths.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"

using engine::Vector3;

namespace {

// Palette places: the picture is one row of these colours.
enum Paint { Body, Belly, Accent, Black, White, Bone, Shade, AccentShade, Flame, kPaints };

// Scales each channel and drops the fraction: 100 at a factor of 0.75 gives 75. The factor must
// stay between 0 and 1, or the result no longer fits a byte. Alpha is set to opaque whatever came
// in.
engine::Color32 Darker(engine::Color32 c, float f) {
    return {static_cast<std::uint8_t>(c.r * f), static_cast<std::uint8_t>(c.g * f), static_cast<std::uint8_t>(c.b * f), 255};
}

std::shared_ptr<engine::Texture2D> MakePalette(const CreatureLook& look) {
    auto palette = std::make_shared<engine::Texture2D>(kPaints, 1);
    palette->name = "palette";
    palette->mipmaps = false;   // far creatures must not blend their colours together
    palette->filterMode = engine::FilterMode::Point;
    // The order here must follow Paint entry for entry, because Boxes finds a colour purely by its
    // place in the row. A new colour needs a new name before kPaints and its value at the same
    // position here.
    const engine::Color32 colours[kPaints] = {look.body, look.belly, look.accent, {30, 26, 34, 255},
                                              {250, 250, 246, 255}, {236, 226, 196, 255}, Darker(look.body, 0.72f),
                                              Darker(look.accent, 0.75f), {255, 150, 40, 255}};
    for (int i = 0; i < kPaints; ++i) palette->SetPixel(i, 0, colours[i]);
    return palette;
}

// Boxes into a mesh: six faces each, every face the flat colour of its palette place.
class Boxes {
public:
    void Add(Vector3 min, Vector3 max, Paint paint) {
        // Aims at the middle of the colour's pixel: Belly is place 1 of 9, so u = 1.5 / 9, about
        // 0.167. A value on the border between two pixels could pick up the neighbour's colour.
        const engine::Vector2 uv((static_cast<float>(paint) + 0.5f) / static_cast<float>(kPaints), 0.5f);
        // Corners 0 to 3 are the back side (min z) and 4 to 7 the front side (max z), both in the
        // same circular order. The calls below rely on this numbering, and min must lie below max
        // on each axis or the normals would point into the box.
        const Vector3 c[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z},
                              {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
        Face(c[4], c[5], c[6], c[7], {0, 0, 1}, uv);
        Face(c[1], c[0], c[3], c[2], {0, 0, -1}, uv);
        Face(c[5], c[1], c[2], c[6], {1, 0, 0}, uv);
        Face(c[0], c[4], c[7], c[3], {-1, 0, 0}, uv);
        Face(c[3], c[7], c[6], c[2], {0, 1, 0}, uv);
        Face(c[0], c[1], c[5], c[4], {0, -1, 0}, uv);
    }
    // A box given by its centre and size.
    void At(Vector3 centre, Vector3 size, Paint paint) { Add(centre - size * 0.5f, centre + size * 0.5f, paint); }
    // Only the centre is mirrored, as a box is symmetric about its own centre. It suits pieces off
    // the middle line; with x = 0 both boxes would land on the same spot.
    void Mirrored(Vector3 centre, Vector3 size, Paint paint) {
        At(centre, size, paint);
        At({-centre.x, centre.y, centre.z}, size, paint);
    }

    // Copies the gathered lists into a new mesh and leaves the lists as they are. Vertex colours
    // are plain white, which carries no tint, so the palette alone decides the colour of a face.
    std::shared_ptr<engine::Mesh> Mesh(const char* name) const {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(vertices_);
        mesh->SetNormals(normals_);
        mesh->SetUVs(uv_);
        std::vector<engine::Color> white(vertices_.size(), engine::Color::white());
        mesh->SetColors(white);
        mesh->SetSubMeshCount(1);
        mesh->SetTriangles(triangles_, 0);
        return mesh;
    }

private:
    // The front of a face is the side its corners run clockwise from, seen from outside.
    void Face(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, engine::Vector2 uv) {
        // Each face gets four vertices of its own, even where corners coincide with those of other
        // faces, because the normal differs from face to face and must stay flat.
        const int first = static_cast<int>(vertices_.size());
        for (const Vector3& v : {a, b, c, d}) {
            vertices_.push_back(v);
            normals_.push_back(normal);
            uv_.push_back(uv);
        }
        // The cross product of two edges shows which way the corners turn. For a box with min
        // below max the six calls in Add all give true here and the order stays 0,1,2,0,2,3.
        // Otherwise it becomes 0,3,2,0,2,1, which turns the triangles over to agree with the
        // normal.
        const bool outward = glm::dot(glm::cross(b - a, c - a), normal) > 0.0f;
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order) triangles_.push_back(first + (outward ? i : (i == 0 ? 0 : 4 - i)));
    }

    std::vector<Vector3> vertices_, normals_;
    std::vector<engine::Vector2> uv_;
    std::vector<int> triangles_;
};

// Where the head sits and how big it is, per plan (model units: a block is about 1 here before
// the look's size is applied).
struct Frame {
    float height;          // top of the head
    Vector3 head, headSize;
    Vector3 torso, torsoSize;
};

// Hand-set proportions with the ground at y = 0. The height is not worked out from the head box:
// for FourLegs the head ends at 0.72 + 0.40 / 2 = 0.92 while the height is 0.95, and ears and
// horns may rise above it. Change both together. Make divides by the height, so a plan must never
// have 0 there.
Frame FrameOf(BodyPlan plan) {
    switch (plan) {
        case BodyPlan::FourLegs: return {0.95f, {0, 0.72f, 0.40f}, {0.42f, 0.40f, 0.38f}, {0, 0.46f, -0.02f}, {0.46f, 0.34f, 0.70f}};
        case BodyPlan::TwoLegs: return {1.16f, {0, 0.94f, 0.04f}, {0.46f, 0.44f, 0.42f}, {0, 0.52f, 0}, {0.42f, 0.46f, 0.34f}};
        case BodyPlan::Bird: return {0.92f, {0, 0.76f, 0.16f}, {0.34f, 0.32f, 0.32f}, {0, 0.42f, 0}, {0.46f, 0.40f, 0.52f}};
        case BodyPlan::Bug: return {0.78f, {0, 0.52f, 0.40f}, {0.30f, 0.30f, 0.28f}, {0, 0.44f, -0.08f}, {0.34f, 0.32f, 0.50f}};
        case BodyPlan::Blob: return {0.92f, {0, 0.74f, 0.06f}, {0.46f, 0.36f, 0.40f}, {0, 0.36f, 0}, {0.64f, 0.56f, 0.56f}};
        case BodyPlan::Ghost: return {1.08f, {0, 0.86f, 0.04f}, {0.50f, 0.40f, 0.44f}, {0, 0.52f, 0}, {0.62f, 0.52f, 0.50f}};
        case BodyPlan::Swimmer: return {0.96f, {0, 0.76f, 0.42f}, {0.34f, 0.32f, 0.36f}, {0, 0.34f, 0}, {0.36f, 0.34f, 0.78f}};
    }
    return {};
}

// Places the features relative to the head box, so they follow when a plan's head is moved or
// resized. Eye spacing scales with the head's width, while the eye size depends only on bigEyes.
void Face(Boxes& b, const Frame& f, const CreatureLook& look) {
    const Vector3 front = f.head + Vector3(0, 0, f.headSize.z * 0.5f);
    const float eye = look.line.bigEyes ? 0.11f : 0.075f;
    const float spread = f.headSize.x * 0.24f;
    const float eyeY = f.head.y + f.headSize.y * 0.08f;
    b.Mirrored({spread, eyeY, front.z + 0.005f}, {eye, eye * 1.2f, 0.02f}, White);
    // The pupil's front lies at front.z + 0.025 and the white's at front.z + 0.015. That 0.01 step
    // keeps the two surfaces from sharing a plane, where they would flicker.
    b.Mirrored({spread + eye * 0.1f, eyeY - eye * 0.1f, front.z + 0.015f}, {eye * 0.6f, eye * 0.8f, 0.02f}, Black);
    if (look.line.bigEyes)   // bulging eyes on top of the head
        b.Mirrored({spread, f.head.y + f.headSize.y * 0.55f, f.head.z + 0.04f}, {0.14f, 0.12f, 0.14f}, White);
    // Snout or beak.
    switch (look.line.plan) {
        case BodyPlan::Bird:
            b.At({0, f.head.y - 0.04f, front.z + 0.07f}, {0.16f, 0.07f, 0.16f}, Accent);
            break;
        case BodyPlan::FourLegs:
            // The snout reaches from the face to 0.10 in front of it. The nose on the next line
            // spans 0.09 to 0.11, so it is sunk into the snout and still stands out by 0.01.
            b.At({0, f.head.y - 0.09f, front.z + 0.05f}, {0.22f, 0.14f, 0.10f}, Belly);
            b.At({0, f.head.y - 0.05f, front.z + 0.10f}, {0.06f, 0.05f, 0.02f}, Black);
            break;
        case BodyPlan::Bug:
            // A feeler spans 0.1 to 0.3 above the head's centre. The Bug's head is only 0.15 high
            // from its centre, so the lower 0.05 is hidden inside it and the feeler looks
            // attached.
            b.Mirrored({0.07f, f.head.y + 0.2f, f.head.z + 0.08f}, {0.03f, 0.2f, 0.03f}, Black);   // feelers
            break;
        default:
            b.At({0, f.head.y - 0.11f, front.z + 0.012f}, {0.12f, 0.03f, 0.02f}, Black);   // mouth
            break;
    }
}

void HeadPieces(Boxes& b, const Frame& f, const CreatureLook& look) {
    const float top = f.head.y + f.headSize.y * 0.5f;
    // Stages 0, 1 and 2 give 1, 1.25 and 1.5. Pieces standing on the head multiply both their
    // height and the lift of their centre by this, so the base stays put: a pointy ear at stage 2
    // is 0.21 tall with its centre 0.105 above the top.
    const float s = 1.0f + 0.25f * static_cast<float>(look.stage);   // ornaments grow with the stage
    const float side = f.headSize.x * 0.32f;
    switch (look.line.ears) {
        case Ears::Pointy: b.Mirrored({side, top + 0.07f * s, f.head.z}, {0.09f, 0.14f * s, 0.06f}, Shade); break;
        case Ears::Long:
            b.Mirrored({side * 0.8f, top + 0.16f * s, f.head.z - 0.02f}, {0.08f, 0.32f * s, 0.06f}, Body);
            // The inner ear ends 0.012 in front of the outer one and is narrower and shorter,
            // which leaves a rim of body colour round it.
            b.Mirrored({side * 0.8f, top + 0.16f * s, f.head.z + 0.012f}, {0.04f, 0.24f * s, 0.02f}, Accent);
            break;
        case Ears::Round: b.Mirrored({side * 1.1f, top + 0.05f, f.head.z - 0.03f}, {0.14f * s, 0.12f * s, 0.05f}, Shade); break;
        case Ears::Frills:
            b.Mirrored({f.headSize.x * 0.5f + 0.04f, f.head.y + 0.05f, f.head.z - 0.04f}, {0.06f, 0.18f * s, 0.16f}, Accent);
            break;
        case Ears::None: break;
    }
    switch (look.line.horns) {
        case Horns::Antlers:
            // An antler is lopsided, with its branches pointing outwards. Each sideways offset is
            // therefore multiplied by the sign, which gives the left antler as a mirror image of
            // the right.
            for (float sign : {-1.0f, 1.0f}) {
                const float x = sign * side * 0.6f;
                b.At({x, top + 0.12f * s, f.head.z}, {0.04f, 0.24f * s, 0.04f}, Bone);
                b.At({x + sign * 0.07f, top + 0.22f * s, f.head.z}, {0.14f, 0.04f, 0.04f}, Bone);
                b.At({x + sign * 0.13f, top + 0.28f * s, f.head.z}, {0.04f, 0.12f * s, 0.04f}, Bone);
                if (look.stage >= 1) b.At({x - sign * 0.02f, top + 0.32f * s, f.head.z + 0.05f}, {0.04f, 0.10f, 0.04f}, Bone);
            }
            break;
        case Horns::Single: b.At({0, top + 0.08f * s, f.head.z + 0.06f}, {0.06f, 0.16f * s, 0.06f}, Bone); break;
        case Horns::Spikes:
            for (int i = -1; i <= 1; ++i)
                b.At({0.11f * static_cast<float>(i), top + 0.07f * s, f.head.z - 0.04f}, {0.06f, 0.14f * s, 0.06f}, Accent);
            break;
        case Horns::Crest:
            b.At({0, top + 0.07f * s, f.head.z - 0.02f}, {0.05f, 0.14f * s, 0.24f}, Accent);
            break;
        case Horns::None: break;
    }
    // The band is 0.01 wider than the head on either side and 0.01 in front of it, so it shows
    // round the brow without lying in the same plane as the head's faces.
    if (look.stage == 2)   // a brow band across the head: the crown of the line
        b.At({0, top - 0.03f, f.head.z + f.headSize.z * 0.5f - 0.03f}, {f.headSize.x + 0.02f, 0.05f, 0.08f}, Accent);
}

void TorsoPieces(Boxes& b, const Frame& f, const CreatureLook& look) {
    b.At(f.torso, f.torsoSize, Body);
    // A lighter belly on the front or underside.
    const bool upright = look.line.plan == BodyPlan::TwoLegs || look.line.plan == BodyPlan::Ghost ||
                         look.line.plan == BodyPlan::Blob;
    // Upright plans show the belly at the front, the others underneath. The panel is centred on
    // the torso's surface, so half of its 0.03 thickness stands out.
    if (upright)
        b.At(f.torso + Vector3(0, -0.02f, f.torsoSize.z * 0.5f), {f.torsoSize.x * 0.7f, f.torsoSize.y * 0.7f, 0.03f}, Belly);
    else
        b.At(f.torso + Vector3(0, -f.torsoSize.y * 0.5f, 0), {f.torsoSize.x * 0.7f, 0.03f, f.torsoSize.z * 0.8f}, Belly);
    if (look.line.plan == BodyPlan::Bug) {   // the stripes and the abdomen behind
        // The stripes are slices through the whole torso at z offsets -0.18, -0.02 and 0.14. Being
        // 0.01 larger than the torso, they stand out by 0.005 on each side; at the same size they
        // would flicker against it.
        for (int i = 0; i < 3; ++i)
            b.At(f.torso + Vector3(0, 0, -0.18f + 0.16f * static_cast<float>(i)), {f.torsoSize.x + 0.01f, f.torsoSize.y + 0.01f, 0.05f}, Belly);
        b.At(f.torso + Vector3(0, 0.02f, -f.torsoSize.z * 0.5f - 0.08f), {0.26f, 0.24f, 0.16f}, Body);
    }
    // A smaller lid on top and a wider, lower slab through the middle break up the corners of the
    // single torso box, so the outline looks stepped instead of square.
    if (look.line.plan == BodyPlan::Blob || look.line.plan == BodyPlan::Ghost) {   // rounded off
        b.At(f.torso + Vector3(0, f.torsoSize.y * 0.5f + 0.03f, 0), {f.torsoSize.x * 0.8f, 0.06f, f.torsoSize.z * 0.8f}, Body);
        b.At(f.torso, {f.torsoSize.x + 0.06f, f.torsoSize.y * 0.7f, f.torsoSize.z * 0.8f}, Body);
    }
    // Five strips at x = -0.24 to 0.24, each 0.08 wide, leave gaps of 0.04. They hang 0.1 below
    // the torso and end at y = 0.16, clear of the ground.
    if (look.line.plan == BodyPlan::Ghost)   // a ragged hem instead of legs
        for (int i = -2; i <= 2; ++i)
            b.At(f.torso + Vector3(0.12f * static_cast<float>(i), -f.torsoSize.y * 0.5f - 0.05f, 0), {0.08f, 0.1f, f.torsoSize.z * 0.7f}, Shade);
    // This piece reaches from 0.01 inside the torso's back to 0.29 behind it. Make moves the
    // Swimmer's tail back by 0.28 to meet its end, so the two numbers must change together.
    if (look.line.plan == BodyPlan::Swimmer)   // the long body narrows towards the tail
        b.At(f.torso + Vector3(0, -0.04f, -f.torsoSize.z * 0.5f - 0.14f), {0.26f, 0.24f, 0.3f}, Body);
    // Two layers, the upper one smaller and sunk 0.02 into the lower. The shell takes the place of
    // the ridge further down, which is skipped when there is a shell.
    if (look.line.shell) {
        const Vector3 shell = f.torso + Vector3(0, f.torsoSize.y * 0.5f + 0.07f, 0);
        const Paint paint = look.line.line == "Bulb" ? Accent : AccentShade;
        b.At(shell, {f.torsoSize.x + 0.08f, 0.14f, f.torsoSize.z * 0.9f}, paint);
        b.At(shell + Vector3(0, 0.1f, 0), {f.torsoSize.x * 0.6f, 0.1f, f.torsoSize.z * 0.55f}, paint);
        if (look.line.line == "Bulb" && look.stage >= 1)   // the bud on the back opens
            b.Mirrored({0.18f, shell.y + 0.14f, shell.z}, {0.16f, 0.06f, 0.26f}, look.stage == 2 ? Flame : Belly);
    }
    if (look.line.fins) {
        b.At(f.torso + Vector3(0, f.torsoSize.y * 0.5f + 0.08f, -0.04f), {0.04f, 0.16f, f.torsoSize.z * 0.5f}, Accent);
        b.Mirrored({f.torsoSize.x * 0.5f + 0.04f, f.torso.y, f.torso.z}, {0.06f, 0.08f, 0.2f}, Accent);
    }
    // The ornaments of later stages: a ridge of accent blocks down the back, then tall spikes.
    if (look.ridge && !look.line.shell) {
        const int count = look.spikes ? 4 : 3;
        // Comes out true for each plan that is not upright, Swimmer included. Lying bodies carry
        // the ridge along the top from back to front; upright ones carry it up the back, with the
        // spikes pointing backwards.
        const bool lying = !upright && look.line.plan != BodyPlan::Swimmer ? true : look.line.plan == BodyPlan::Swimmer;
        for (int i = 0; i < count; ++i) {
            // Spreads the blocks evenly about the middle, half a step in from both ends: four
            // blocks give -0.375, -0.125, 0.125 and 0.375, three give about -0.33, 0 and 0.33.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
            const float tall = look.spikes ? 0.16f : 0.07f;
            if (lying)
                b.At(f.torso + Vector3(0, f.torsoSize.y * 0.5f + tall * 0.5f, t * f.torsoSize.z * 0.85f), {0.07f, tall, 0.08f}, Accent);
            else
                b.At(f.torso + Vector3(0, t * f.torsoSize.y * 0.8f + 0.05f, -f.torsoSize.z * 0.5f - tall * 0.5f), {0.08f, 0.07f, tall}, Accent);
        }
    }
    // On FourLegs the neck is at the front end, so the collar is a narrow band there. On the other
    // plans it goes round the whole upper edge of the torso.
    if (look.stage >= 1)   // a collar of the accent colour
        b.At(f.torso + Vector3(0, f.torsoSize.y * 0.5f - 0.02f, look.line.plan == BodyPlan::FourLegs ? f.torsoSize.z * 0.5f - 0.04f : 0.0f),
             {f.torsoSize.x + 0.03f, 0.05f, look.line.plan == BodyPlan::FourLegs ? 0.1f : f.torsoSize.z + 0.03f}, AccentShade);
}

// The limb hangs down from y = 0, so the origin is the hip or shoulder and turning the object
// swings the limb from its top end. The foot reaches further forward than back, which shows the
// walking direction. Arms use the same mesh builder, with the foot as the hand.
std::shared_ptr<engine::Mesh> LegMesh(float length, float thick, Paint paint, Paint foot) {
    Boxes b;
    b.Add({-thick * 0.5f, -length, -thick * 0.5f}, {thick * 0.5f, 0.0f, thick * 0.5f}, paint);
    b.Add({-thick * 0.55f, -length, -thick * 0.5f}, {thick * 0.55f, -length + 0.05f, thick * 0.75f}, foot);
    return b.Mesh("leg");
}

// The tail grows backwards (towards -z) from its root at the origin, the point it wags about. Most
// shapes lengthen by 0.3 of their size per stage, while Short and Curl stay the same.
std::shared_ptr<engine::Mesh> TailMesh(const CreatureLook& look) {
    Boxes b;
    const float s = 1.0f + 0.3f * static_cast<float>(look.stage);
    switch (look.line.tail) {
        case Tail::Short: b.Add({-0.05f, -0.05f, -0.12f}, {0.05f, 0.05f, 0.0f}, Body); break;
        case Tail::Long:
            b.Add({-0.04f, -0.04f, -0.42f * s}, {0.04f, 0.04f, 0.0f}, Body);
            // The tip starts before the shaft ends so that no gap opens as both grow: at stage 2
            // the shaft ends at -0.672 and the tip covers -0.64 to -0.768.
            b.Add({-0.05f, -0.05f, -0.48f * s}, {0.05f, 0.05f, -0.40f * s}, Accent);
            break;
        case Tail::Flame:
            b.Add({-0.05f, -0.05f, -0.3f * s}, {0.05f, 0.05f, 0.0f}, Body);
            b.Add({-0.08f, -0.02f, -0.4f * s}, {0.08f, 0.16f * s, -0.28f * s}, Flame);
            b.Add({-0.04f, 0.08f * s, -0.37f * s}, {0.04f, 0.22f * s, -0.31f * s}, Accent);
            break;
        case Tail::Fluffy:
            b.Add({-0.1f * s, -0.08f, -0.26f * s}, {0.1f * s, 0.16f * s, 0.0f}, Body);
            b.Add({-0.08f * s, 0.08f * s, -0.3f * s}, {0.08f * s, 0.2f * s, -0.16f * s}, Belly);
            break;
        case Tail::Fin:
            b.Add({-0.04f, -0.04f, -0.22f * s}, {0.04f, 0.04f, 0.0f}, Body);
            b.Add({-0.02f, -0.1f * s, -0.34f * s}, {0.02f, 0.14f * s, -0.18f * s}, Accent);
            break;
        case Tail::Curl:
            b.Add({-0.04f, -0.04f, -0.2f}, {0.04f, 0.04f, 0.0f}, Body);
            b.Add({-0.04f, -0.04f, -0.24f}, {0.04f, 0.16f, -0.16f}, Body);
            b.Add({-0.04f, 0.12f, -0.2f}, {0.04f, 0.2f, -0.08f}, Accent);
            break;
        case Tail::None: break;
    }
    return b.Mesh("tail");
}

// The wing's root is at x = 0 and it extends towards `side`, which is -1 or 1. For the left wing
// the outer edge is the smaller number, so min and max put the two bounds in the order Boxes::Add
// needs: side -1 gives -0.42 to 0, side 1 gives 0 to 0.42.
std::shared_ptr<engine::Mesh> WingMesh(const CreatureLook& look, float side) {
    Boxes b;
    const float s = 1.0f + 0.3f * static_cast<float>(look.stage);
    switch (look.line.wings) {
        case Wings::Leathery:
            b.Add({std::min(0.0f, side * 0.42f * s), -0.02f, -0.2f * s}, {std::max(0.0f, side * 0.42f * s), 0.02f, 0.12f}, AccentShade);
            b.Add({std::min(0.0f, side * 0.46f * s), -0.03f, 0.08f}, {std::max(0.0f, side * 0.46f * s), 0.03f, 0.14f}, Shade);
            break;
        // A feathered wing lies folded against the body: thin in x, hanging down and back from the
        // joint. The other kinds are flat plates spread sideways.
        case Wings::Feathered:
            b.Add({std::min(0.0f, side * 0.06f), -0.18f * s, -0.22f * s}, {std::max(0.0f, side * 0.06f), 0.04f, 0.16f}, Shade);
            b.Add({std::min(0.0f, side * 0.07f), -0.2f * s, -0.3f * s}, {std::max(0.0f, side * 0.07f), -0.1f * s, -0.18f * s}, Accent);
            break;
        case Wings::Insect:
            b.Add({std::min(0.0f, side * 0.3f * s), -0.01f, -0.3f * s}, {std::max(0.0f, side * 0.3f * s), 0.01f, 0.04f}, White);
            break;
        case Wings::None: break;
    }
    return b.Mesh("wing");
}

}  // namespace

// Does the whole construction without touching the cache. A look with a negative species number
// counts as no look and gives null, which a caller has to check.
std::unique_ptr<CreatureModel> CreatureModel::Make(int species) {
    CreatureLook look = CreatureLooks::Of(species);
    if (look.species < 0) return nullptr;
    auto model = std::make_unique<CreatureModel>();
    model->look = look;
    const Frame f = FrameOf(look.line.plan);
    model->height = f.height;
    // Because the size is divided by the plan's height here, WorldHeight comes back to look.size:
    // a FourLegs look of size 1.9 gets unit 2, and 0.95 * 2 = 1.9.
    model->unit = look.size / f.height;
    model->headCentre = f.head;

    Boxes body;
    TorsoPieces(body, f, look);
    body.At(f.head, f.headSize, Body);
    Face(body, f, look);
    HeadPieces(body, f, look);
    model->body = body.Mesh("body");

    const float bottom = f.torso.y - f.torsoSize.y * 0.5f;
    // Callers pass the same number as the pivot's height and the leg's length, so the sole lands
    // exactly on y = 0. For FourLegs the torso's underside is at 0.29, the hip at 0.33 and the leg
    // 0.33 long; the 0.04 inside the torso hides the joint, even when walking lifts the body by up
    // to 0.035.
    auto leg = [&](Vector3 pivot, float length, float thick, float phase, float side) {
        model->parts.push_back({PartKind::Leg, LegMesh(length, thick, Shade, Belly), pivot, phase, side});
    };
    switch (look.line.plan) {
        case BodyPlan::FourLegs:
            // Diagonal legs share a phase, as in a trot: front left and back right get 0, front
            // right and back left get 0.5.
            for (float z : {0.24f, -0.24f})
                for (float x : {-0.16f, 0.16f})
                    leg({x, bottom + 0.04f, z}, bottom + 0.04f, 0.13f, (x < 0) == (z > 0) ? 0.0f : 0.5f, x < 0 ? -1.0f : 1.0f);
            break;
        case BodyPlan::TwoLegs:
            for (float x : {-0.11f, 0.11f}) leg({x, bottom + 0.04f, 0}, bottom + 0.04f, 0.15f, x < 0 ? 0.0f : 0.5f, x < 0 ? -1.0f : 1.0f);
            for (float x : {-1.0f, 1.0f})
                model->parts.push_back({PartKind::Arm, LegMesh(0.26f, 0.1f, Body, Belly),
                                        {x * (f.torsoSize.x * 0.5f + 0.05f), f.torso.y + 0.16f, 0.02f}, x < 0 ? 0.5f : 0.0f, x});
            break;
        case BodyPlan::Bird:
            for (float x : {-0.1f, 1.0f * 0.1f}) leg({x, bottom + 0.02f, 0.02f}, bottom + 0.02f, 0.05f, x < 0 ? 0.0f : 0.5f, x < 0 ? -1.0f : 1.0f);
            break;
        case BodyPlan::Bug:
            // Two tripods: the middle left leg moves with the front and back right ones at phase
            // 0, and the other three at 0.5. The range test on z picks out the middle pair at
            // -0.06, so it must be adjusted if the rows move.
            for (float z : {0.1f, -0.06f, -0.22f})
                for (float x : {-0.15f, 0.15f})
                    leg({x, bottom + 0.06f, z}, bottom + 0.06f, 0.04f, (x < 0) == (z > -0.1f && z < 0.0f) ? 0.0f : 0.5f,
                        x < 0 ? -1.0f : 1.0f);
            break;
        case BodyPlan::Blob:
            for (float x : {-0.16f, 0.16f}) leg({x, bottom + 0.04f, 0.06f}, bottom + 0.04f, 0.16f, x < 0 ? 0.0f : 0.5f, x < 0 ? -1.0f : 1.0f);
            break;
        case BodyPlan::Ghost:
            for (float x : {-1.0f, 1.0f})
                model->parts.push_back({PartKind::Arm, LegMesh(0.22f, 0.12f, Body, Body),
                                        {x * (f.torsoSize.x * 0.5f + 0.06f), f.torso.y + 0.1f, 0.04f}, x < 0 ? 0.5f : 0.0f, x});
            break;
        case BodyPlan::Swimmer:
            for (float x : {-0.1f, 0.1f}) leg({x, bottom + 0.02f, 0.22f}, bottom + 0.02f, 0.08f, x < 0 ? 0.0f : 0.5f, x < 0 ? -1.0f : 1.0f);
            break;
    }
    if (look.line.tail != Tail::None) {
        const float backZ = f.torso.z - f.torsoSize.z * 0.5f - (look.line.plan == BodyPlan::Swimmer ? 0.28f : 0.0f);
        model->parts.push_back({PartKind::Tail, TailMesh(look), {0, f.torso.y - 0.04f, backZ}, 0.0f, 0.0f});
    }
    // A Bird has wings even when the look does not ask for them, and a winged look with no wing
    // kind gets feathered ones. The change is made on a copy, so the look stored in the model
    // keeps its own values.
    if (look.wings || look.line.plan == BodyPlan::Bird) {
        CreatureLook winged = look;
        if (winged.line.wings == Wings::None) winged.line.wings = Wings::Feathered;
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 pivot = look.line.plan == BodyPlan::Bird || look.line.plan == BodyPlan::Blob
                                      ? Vector3{side * f.torsoSize.x * 0.5f, f.torso.y + 0.06f, 0.0f}
                                      : Vector3{side * 0.1f, f.torso.y + f.torsoSize.y * 0.4f, -f.torsoSize.z * 0.5f};
            model->parts.push_back({PartKind::Wing, WingMesh(winged, side), pivot, side < 0 ? 0.0f : 0.5f, side});
        }
    }
    model->palette = MakePalette(look);
    model->material = std::make_unique<engine::Material>(engine::ShaderKind::Lit, model->palette);
    model->material->name = std::string(Species::NameAt(species));
    return model;
}

// The check must come before the cast, since a negative index would turn into a huge one. Models
// stay in the static array until the program ends, so callers may keep the pointer but must not
// delete it. If Make gives null the slot stays empty and the next call tries again.
const CreatureModel* CreatureModel::Of(int species) {
    static std::array<std::unique_ptr<CreatureModel>, Species::kCount> made;
    if (!Species::IsValidIndex(species)) return nullptr;
    auto& slot = made[static_cast<std::size_t>(species)];
    if (!slot) slot = Make(species);
    return slot.get();
}

// The figure borrows the material by plain pointer, so this model must outlive the objects built
// from it. Models from Of do; one from Make has to be kept by its caller.
engine::SceneObject& CreatureModel::Build(engine::Scene& scene, engine::Transform& parent) const {
    engine::SceneObject& figure = scene.CreateObject("Figure", &parent);
    // Only the root is scaled. Everything below it, including the pivots and the bob in the pose,
    // stays in model units and grows with the figure.
    figure.transform().SetLocalScale(Vector3(unit));
    engine::SceneObject& bodyObject = scene.CreateObject("Body", &figure.transform());
    bodyObject.Add<engine::MeshHolder>(body);
    bodyObject.Add<engine::MeshDrawer>().SetMaterial(material.get());

    struct Moving {
        engine::Ref<engine::Transform> at;
        PartKind kind;
        float phase, side;
    };
    // The pose function is copied into both states, and the shared pointer lets the copies use one
    // list. The pose captures no pointer to the model itself.
    auto moving = std::make_shared<std::vector<Moving>>();
    for (const Part& part : parts) {
        engine::SceneObject& o = scene.CreateObject(part.kind == PartKind::Leg ? "Leg" : part.kind == PartKind::Arm ? "Arm"
                                                    : part.kind == PartKind::Tail ? "Tail" : "Wing",
                                                    &figure.transform());
        o.transform().SetLocalPosition(part.pivot);
        o.Add<engine::MeshHolder>(part.mesh);
        o.Add<engine::MeshDrawer>().SetMaterial(material.get());
        moving->push_back({&o.transform(), part.kind, part.phase, part.side});
    }
    engine::Ref<engine::Transform> bodyAt = &bodyObject.transform();
    const bool floats = look.line.plan == BodyPlan::Ghost;

    // t is the state's normalised time; a round of "Walk" is one stride.
    auto pose = [moving, bodyAt, floats](float t, bool walking) {
        const float phase = 2.0f * engine::Maths::PI * t;
        for (const Moving& m : *moving) {
            engine::Transform* at = m.at.get();
            if (!at) continue;
            // The part's phase is a fraction of a full turn, so 0.5 shifts it by half a stride. At
            // t = 0.25 a walking leg of phase 0 stands at 32 degrees and one of phase 0.5 at -32.
            const float swing = std::sin(phase + 2.0f * engine::Maths::PI * m.phase);
            switch (m.kind) {
                case PartKind::Leg: at->SetLocalAngles({walking ? 32.0f * swing : 0.0f, 0, 0}); break;
                case PartKind::Arm: at->SetLocalAngles({walking ? -28.0f * swing : 4.0f * swing, 0, m.side * 8.0f}); break;
                case PartKind::Tail: at->SetLocalAngles({walking ? 0.0f : -6.0f, (walking ? 18.0f : 8.0f) * std::sin(phase), 0}); break;
                case PartKind::Wing:
                    // Both wings read the stride's common phase and differ only in the sign of
                    // `side`, so they rise and fall together. Walking doubles the rate to two
                    // beats a stride.
                    at->SetLocalAngles({0, 0, m.side * (walking ? 28.0f * std::sin(2.0f * phase) : 6.0f + 4.0f * std::sin(phase))});
                    break;
            }
        }
        if (engine::Transform* b = bodyAt.get()) {
            // The absolute value gives two rises per stride, one for each step. Only the Body
            // object is lifted; the limbs keep their pivots.
            const float bob = walking ? 0.035f * std::abs(std::sin(phase)) : 0.0f;
            const float hover = floats ? 0.06f + 0.04f * std::sin(phase) : 0.0f;
            b->SetLocalPosition({0, bob + hover, 0});
            // Stretches the body by up to 2.5 percent about y = 0, so its height above the ground
            // scales too. Walking sets the scale back to 1, or the stretch left over from the idle
            // pose would remain.
            const float breath = walking ? 1.0f : 1.0f + 0.025f * std::sin(phase);
            b->SetLocalScale({1.0f, breath, 1.0f});
        }
    };
    auto& animator = figure.Add<engine::Animator>();
    animator.AddState("Walk", 0.55f, true);
    animator.AddState("Idle", 2.2f, true);
    animator.AddTransition("Walk", "Idle", {engine::Animator::WhenBool("Okolo", true)});
    animator.AddTransition("Idle", "Walk", {engine::Animator::WhenBool("Okolo", false)});
    animator.SetPose("Walk", [pose](float t) { pose(t, true); });
    animator.SetPose("Idle", [pose](float t) { pose(t, false); });
    return figure;
}
