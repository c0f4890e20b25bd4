/*
 * Checks transforms in a loaded scene: how parents act on children, how angles convert, and that
 * cached world values and changed flags stay right through edits of a hierarchy. The later tests
 * build a chain of links with siblings, read it to fill the caches, apply one change and compare
 * each surviving transform with values multiplied afresh up its parents. Reading before the change
 * matters, since a cache that was never filled cannot be stale. The flag tests also clear the
 * flags between reading and changing, so that what is set afterwards comes from the change alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/math/Matrix4x4.h"

using engine::Quaternion;
using engine::Vector3;

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    engine::Application app;
    app.scenes().AddScene("S", [](engine::Scene&) {});
    app.scenes().LoadScene(0);
    engine::Scene& s = *app.scenes().GetActiveScene();
    auto& parent = s.CreateGameObject("P").transform();
    auto& child = s.CreateGameObject("C").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    // False keeps the child's local values, so the child jumps to wherever the parent puts them.
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    // The parent doubles (1, 0, 0) to (2, 0, 0), its 90 degrees about y turn that to (0, 0, -2),
    // and its position adds 10 on x.
    EXPECT_TRUE(engine::ApproximatelyEqual(child.position(), {10, 0, -2}));
    // Keeping the world position when re-parenting.
    child.SetParent(nullptr, true);
    EXPECT_TRUE(engine::ApproximatelyEqual(child.position(), {10, 0, -2}));
    // To stay put without its parent, the child takes the parent's scale of 2 into its own local
    // scale.
    EXPECT_TRUE(engine::ApproximatelyEqual(child.localScale(), {2, 2, 2}));
}

TEST(Transform, EulerAnglesInDegreesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                             {0, 0, 60}, {10, 20, 30}, {350, 180, 5}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        const Quaternion again = Quaternion::Euler(back);
        // Compare as rotations: two angle triples can name the same rotation.
        EXPECT_TRUE(engine::ApproximatelyEqual(again * Vector3{1, 2, 3},
                                               Quaternion::Euler(e) * Vector3{1, 2, 3}))
            << e.x << "," << e.y << "," << e.z;
    }
    // Round trips alone would pass with a wrong but consistent convention, so this pins the
    // direction: 90 degrees about y carries +z to +x.
    EXPECT_TRUE(
        engine::ApproximatelyEqual(Quaternion::Euler({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0}));
    // For this triple the angles themselves must come back, with a wider tolerance because they
    // are in degrees.
    EXPECT_TRUE(engine::ApproximatelyEqual(Quaternion::Euler({10, 20, 30}).EulerAngles(),
                                           {10, 20, 30}, 1e-3f));
}

TEST(Transform, EveryChangeSetsTheChangedFlagOfItAndItsChildren) {
    engine::Application app;
    app.scenes().AddScene("S", [](engine::Scene&) {});
    app.scenes().LoadScene(0);
    engine::Scene& s = *app.scenes().GetActiveScene();
    auto& parent = s.CreateGameObject("P").transform();
    auto& child = s.CreateGameObject("C", &parent.gameObject()).transform();
    // Cleared first, because creating and parenting the objects may already have set the flags.
    parent.hasChanged = child.hasChanged = false;
    parent.SetLocalScale({3, 3, 3});
    EXPECT_TRUE(parent.hasChanged);
    // The child's local values did not change, but its world scale did through the parent.
    EXPECT_TRUE(child.hasChanged);
}

namespace {

using engine::Matrix4x4;
using engine::Transform;

// A chain root -> n1 -> ... -> leaf, each link moved, turned and uniformly scaled, plus a
// sibling of every link and a second root to move things under. The scales are uniform so
// that the world position is the matrix's translation, which the oracle relies on.
class Hierarchy {
public:
    // Link i hangs under link i - 1, and sibling i under the same parent as link i, so both are
    // roots for i = 0. The position and angle formulas give each link a different pose.
    explicit Hierarchy(int depth) {
        app.scenes().AddScene("S", [](engine::Scene&) {});
        app.scenes().LoadScene(0);
        for (int i = 0; i < depth; ++i) {
            engine::GameObject* up = chain.empty() ? nullptr : &chain.back()->gameObject();
            Transform& link = scene().CreateGameObject("Link", up).transform();
            link.SetLocalPosition({1.0f + i, 0.5f * i, -0.25f * i});
            link.SetLocalEulerAngles({5.0f * i, 20.0f + 7 * i, 3.0f * i});
            // The scales repeat as 1, 1.5, 0.75, a product of 1.125 per three links, so even a
            // chain of 12 grows only to about 1.6 and float errors stay within the tolerances.
            const float s = i % 3 == 0 ? 1.0f : (i % 3 == 1 ? 1.5f : 0.75f);
            link.SetLocalScale({s, s, s});
            chain.push_back(&link);
            siblings.push_back(&scene().CreateGameObject("Sibling", up).transform());
            siblings.back()->SetLocalPosition({0, 2, 0});
        }
        other = &scene().CreateGameObject("Other").transform();
        other->SetPosition({-3, 4, 5});
        other->SetEulerAngles({0, -60, 10});
        other->SetLocalScale({2, 2, 2});
    }
    engine::Scene& scene() { return *app.scenes().GetActiveScene(); }
    Transform& at(int i) { return *chain[static_cast<std::size_t>(i)]; }
    Transform& leaf() { return *chain.back(); }
    void ClearFlags() {
        for (Transform* t : chain) t->hasChanged = false;
        for (Transform* t : siblings) t->hasChanged = false;
        other->hasChanged = false;
    }

    // The scene in the application owns the objects; the lists below hold plain pointers, so a
    // case that destroys objects must also cut them out of the lists.
    engine::Application app;
    std::vector<Transform*> chain;
    std::vector<Transform*> siblings;
    Transform* other = nullptr;
};

// The world values built afresh from the local values up the parent chain, nothing cached.
struct Fresh {
    Matrix4x4 matrix;
    Quaternion rotation;
    float scale = 1;
};
// Starts with the local values and goes up, multiplying each parent on the left, so that the point
// is taken through the innermost transform first. It reads nothing but local values and parent
// links, which keeps it independent of the caches it is compared with.
Fresh FromScratch(const Transform& t) {
    Fresh f;
    f.matrix = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    f.rotation = t.localRotation();
    f.scale = t.localScale().x;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        f.matrix =
            Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * f.matrix;
        f.rotation = p->localRotation() * f.rotation;
        f.scale *= p->localScale().x;
    }
    return f;
}

// Every cached world value of t agrees with the fresh one.
testing::AssertionResult MatchesFreshValues(const Transform& t) {
    const Fresh f = FromScratch(t);
    const Matrix4x4& cached = t.localToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        if (std::fabs(cached.m[i] - f.matrix.m[i]) > 1e-3f)
            return testing::AssertionFailure() << "matrix element " << i << " is " << cached.m[i]
                                               << ", fresh " << f.matrix.m[i];
    // Elements 12 to 14 are the matrix's translation, which is the world position of the local
    // origin.
    const Vector3 translation{f.matrix.m[12], f.matrix.m[13], f.matrix.m[14]};
    if (!engine::ApproximatelyEqual(t.position(), translation, 1e-3f))
        return testing::AssertionFailure() << "stale position";
    const Vector3 probe{0.3f, -1, 2};
    // Rotations are compared by what they do to a point, since a quaternion and its negation name
    // the same rotation.
    if (!engine::ApproximatelyEqual(t.rotation() * probe, f.rotation * probe, 1e-3f))
        return testing::AssertionFailure() << "stale rotation";
    if (!engine::ApproximatelyEqual(t.lossyScale(), {f.scale, f.scale, f.scale}, 1e-3f))
        return testing::AssertionFailure() << "stale scale";
    if (!engine::ApproximatelyEqual(t.TransformPoint(probe), f.matrix.MultiplyPoint3x4(probe),
                                    1e-3f))
        return testing::AssertionFailure() << "stale TransformPoint";
    // The point comes from the fresh matrix, so a stale inverse cannot cancel out an equally stale
    // forward transform.
    if (!engine::ApproximatelyEqual(t.InverseTransformPoint(f.matrix.MultiplyPoint3x4(probe)),
                                    probe, 1e-3f))
        return testing::AssertionFailure() << "stale InverseTransformPoint";
    return testing::AssertionSuccess();
}

// The values are thrown away; the calls are made to fill the caches of the whole chain and its
// siblings before a change.
void ReadEverything(Hierarchy& h) {
    for (Transform* t : h.chain) (void)t->localToWorldMatrix();
    for (Transform* t : h.siblings) (void)t->position();
}

}  // namespace

// Each case reads some world values (filling the caches), changes something, and then every
// transform's world values must be what a fresh walk up its chain gives.
TEST(Transform, CachedWorldValuesFollowEveryKindOfChange) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas convert to because they capture nothing;
        // whatever a case needs it reaches through the hierarchy.
        void (*act)(Hierarchy&);
    };
    const Case cases[] = {
        {"nothing read before: the first reads fill the caches", [](Hierarchy&) {}},
        {"the root moves after the leaf was read",
         [](Hierarchy& h) {
             (void)h.leaf().position();
             h.at(0).SetLocalPosition({7, -2, 1});
         }},
        {"a middle link turns after everything was read, then the root scales",
         [](Hierarchy& h) {
             ReadEverything(h);
             // Both changes come without a read in between, so links from 5 down have to pick up
             // the turn and the scale together.
             h.at(5).SetLocalEulerAngles({0, 135, 0});
             h.at(0).SetLocalScale({3, 3, 3});
         }},
        {"the root changes twice with a read of the middle in between",
         [](Hierarchy& h) {
             ReadEverything(h);
             h.at(0).SetLocalPosition({0, 9, 0});
             (void)h.at(4).rotation();
             h.at(0).SetLocalEulerAngles({0, 45, 0});
         }},
        {"world-space setters on the leaf under a turned, scaled chain",
         [](Hierarchy& h) {
             ReadEverything(h);
             // World-space setters have to work out local values through the parent's current
             // world pose, which is turned and scaled here. Link 2 moves afterwards, so the leaf
             // must then follow it away from the pose just set.
             h.leaf().SetPosition({1, 2, 3});
             h.leaf().SetRotation(Quaternion::Euler({10, 20, 30}));
             h.at(2).Translate({0, 1, 0});
         }},
        {"the middle moves under another root, keeping its world pose",
         [](Hierarchy& h) {
             ReadEverything(h);
             h.at(4).SetParent(h.other, true);
             // Moves the new parent after the move, which shows that the subtree now listens to
             // it.
             h.other->SetLocalPosition({5, 5, 5});
         }},
        {"the middle moves under another root, keeping its local pose",
         [](Hierarchy& h) {
             ReadEverything(h);
             h.at(4).SetParent(h.other, false);
         }},
        {"the middle is detached to the root, then its old parent moves",
         [](Hierarchy& h) {
             ReadEverything(h);
             h.at(6).SetParent(nullptr, true);
             // The detached link 6 must ignore this move of its former parent, while sibling 6,
             // still under link 5, must follow it.
             h.at(5).SetLocalPosition({-4, 0, 0});
         }},
        {"a link is moved under a parent changed but never read since",
         [](Hierarchy& h) {
             ReadEverything(h);
             // The new parent is already out of date when link 3 arrives. The arriving subtree
             // must be marked too, or it would go on using what it cached under its old parent.
             h.other->SetLocalEulerAngles({30, 0, 0});
             h.at(3).SetParent(h.other, false);
         }},
        {"a middle link and its subtree are destroyed, then the root moves",
         [](Hierarchy& h) {
             ReadEverything(h);
             Transform& middle = h.at(6);
             h.app.Destroy(middle.gameObject());
             // Links 6 to 11 are gone, which leaves links 0 to 5. Sibling 6 hangs under link 5 and
             // survives, so seven siblings remain. Longer lists would hold dangling pointers for
             // the checks that follow.
             h.chain.resize(6);
             h.siblings.resize(7);  // the siblings below it went with it
             h.at(0).SetLocalPosition({2, 2, 2});
         }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since a case may rearrange or destroy parts of it.
        Hierarchy h(12);
        c.act(h);
        for (Transform* t : h.chain) EXPECT_TRUE(MatchesFreshValues(*t)) << c.what;
        for (Transform* t : h.siblings) EXPECT_TRUE(MatchesFreshValues(*t)) << c.what;
        EXPECT_TRUE(MatchesFreshValues(*h.other)) << c.what;
    }
}

TEST(Transform, ReparentingKeepsTheWorldPoseOnlyWhenAskedTo) {
    for (const bool stays : {true, false}) {
        Hierarchy h(4);
        Transform& moved = h.at(2);
        const Vector3 worldBefore = moved.position();
        const Vector3 localBefore = moved.localPosition();
        // A point on the leaf, one link below the moved one, off its origin so that a wrong
        // rotation or scale shows as well.
        const Vector3 pointBefore = h.leaf().TransformPoint({1, 1, 1});
        moved.SetParent(h.other, stays);
        EXPECT_EQ(moved.parent(), h.other);
        if (stays) {
            EXPECT_TRUE(engine::ApproximatelyEqual(moved.position(), worldBefore, 1e-3f));
            // What hangs below goes along without moving in the world either.
            EXPECT_TRUE(
                engine::ApproximatelyEqual(h.leaf().TransformPoint({1, 1, 1}), pointBefore, 1e-3f));
        } else {
            // Compared exactly: local values that are kept must not pass through any calculation.
            EXPECT_EQ(moved.localPosition(), localBefore);
            EXPECT_TRUE(engine::ApproximatelyEqual(moved.position(),
                                                   h.other->TransformPoint(localBefore), 1e-3f));
        }
        // Reading the leaf's values above must not hide a stale cache, so they are checked against
        // a fresh walk in both modes.
        EXPECT_TRUE(MatchesFreshValues(h.leaf())) << stays;
    }
}

// The marking of a change stops where it meets a transform already marked; no watcher may
// lose a change by that, whether it read the world values before clearing its flag or not.
TEST(Transform, TheChangedFlagReachesEveryWatcherBelowAChange) {
    struct Case {
        const char* what;
        void (*act)(Hierarchy&);
        // The leaf and the last sibling share a parent, so a change to either one must leave the
        // other's flag clear, while a change further up must set both.
        bool leafChanged;
        bool siblingOfLeafChanged;
    };
    const Case cases[] = {
        {"nothing changes", [](Hierarchy&) {}, false, false},
        {"the leaf's sibling moves: the leaf is not touched",
         [](Hierarchy& h) {
             h.siblings.back()->SetLocalPosition({9, 9, 9});
         },
         false, true},
        {"the leaf moves: its sibling is not touched",
         [](Hierarchy& h) {
             h.leaf().SetLocalPosition({9, 9, 9});
         },
         true, false},
        {"the root changes twice, the leaf cleared in between without reading",
         [](Hierarchy& h) {
             h.at(0).SetLocalPosition({1, 1, 1});
             // Clears the flag but leaves the world values out of date from the first change.
             // Marking that treated such a transform as already dealt with would lose the second
             // change for this watcher.
             h.leaf().hasChanged = false;
             h.at(0).SetLocalPosition({2, 2, 2});
         },
         true, true},
        {"the root changes, the leaf reads and clears, a middle link changes",
         [](Hierarchy& h) {
             h.at(0).SetLocalPosition({1, 1, 1});
             (void)h.leaf().position();
             // Here the leaf is up to date again while its sibling has not been read since the
             // root changed, so the next change meets a mix of fresh and stale transforms.
             h.leaf().hasChanged = false;
             h.at(3).SetLocalPosition({2, 2, 2});
         },
         true, true},
        {"a middle link changes, the leaf clears, then the root changes",
         [](Hierarchy& h) {
             h.at(3).SetLocalScale({2, 2, 2});
             h.leaf().hasChanged = false;
             // This change starts above the one before, so its marking runs into the links from 3
             // down that are already marked, with the cleared leaf below them.
             h.at(0).SetLocalEulerAngles({0, 10, 0});
         },
         true, true},
        {"the leaf is cleared after its own change, then its parent changes",
         [](Hierarchy& h) {
             h.leaf().SetLocalPosition({3, 0, 0});
             h.leaf().hasChanged = false;
             // Link 4 is the leaf's parent in a chain of 6, and the last sibling's too, so both
             // flags are expected.
             h.at(4).SetLocalPosition({0, 3, 0});
         },
         true, true},
        {"the leaf moves under a root that changed and was never read",
         [](Hierarchy& h) {
             h.other->SetLocalPosition({1, 0, 0});
             // The changed root had no children when it moved, so the leaf's flag has to come from
             // the move to the new parent. The sibling stays behind and is not touched.
             h.leaf().SetParent(h.other, false);
         },
         true, false},
    };
    for (const Case& c : cases) {
        Hierarchy h(6);
        // Reading comes first, so that the case starts with full caches, and clearing the flags
        // second, so that only the case itself can set them.
        ReadEverything(h);
        h.ClearFlags();
        c.act(h);
        EXPECT_EQ(static_cast<bool>(h.leaf().hasChanged), c.leafChanged) << c.what;
        EXPECT_EQ(static_cast<bool>(h.siblings.back()->hasChanged), c.siblingOfLeafChanged)
            << c.what;
        // The flag and the values are separate promises: a case that clears a flag without reading
        // must still leave the leaf's world values correct.
        EXPECT_TRUE(MatchesFreshValues(h.leaf())) << c.what;
    }
}
