/*
 * Checks how a material stores textures by property name, each with its own offset and scale. One
 * test works on the property that a new material already has. The other creates an Application
 * first, because the warning for an undeclared name is read back from that application's log.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/Material.h"

using engine::Material;
using engine::Vector2;

TEST(Material, TheBaseMapIsAlwaysThereAndKeepsItsOffsetAndScale) {
    Material m("Track");
    EXPECT_TRUE(m.HasTexture("_BaseMap"));
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), (Vector2{0, 0}));
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), (Vector2{1, 1}));
    m.SetTextureOffset("_BaseMap", {0.25f, -3});
    m.SetTextureScale("_BaseMap", {2, 4});
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), (Vector2{0.25f, -3}));
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, -3}));
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), (Vector2{2, 4}));
    // Offsets are kept as given; only the renderer wraps them.
    m.SetTextureOffset("_BaseMap", {1234.5f, 0});
    EXPECT_EQ(m.GetTextureOffset("_BaseMap").x, 1234.5f);

    auto texture = std::make_shared<engine::Texture>();
    m.SetMainTexture(texture);
    EXPECT_EQ(m.GetTexture("_BaseMap"), texture);
}

TEST(Material, SettingAnUnknownPropertyWarnsAndItReadsAsNeutral) {
    engine::Application app;
    Material m("Belt");
    m.SetTextureOffset("_MainTexx", {1, 1});
    // This one line comes from the setter. The getters below must stay silent for the same unknown
    // name, which the unchanged count of 1 at the end of the test confirms.
    ASSERT_EQ(app.log().Lines().size(), 1u);
    EXPECT_NE(app.log().Lines().back().text.find("'Belt' has no texture property '_MainTexx'"),
              std::string::npos)
        << app.log().Lines().back().text;
    EXPECT_EQ(m.GetTextureOffset("_MainTexx"), (Vector2{0, 0}));
    EXPECT_EQ(m.GetTextureScale("_MainTexx"), (Vector2{1, 1}));
    EXPECT_EQ(m.GetTexture("_MainTexx"), nullptr);
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), (Vector2{0, 0})) << "nothing else moved";

    // Declaring the property by giving it a texture makes it keep offsets.
    m.SetTexture("_DetailMap", std::make_shared<engine::Texture>());
    // The same call on an undeclared name was refused above. Here the offset sticks and logs
    // nothing, because SetTexture has already created the entry.
    m.SetTextureOffset("_DetailMap", {0.5f, 0});
    EXPECT_EQ(m.GetTextureOffset("_DetailMap"), (Vector2{0.5f, 0}));
    EXPECT_EQ(app.log().Lines().size(), 1u);
}
