#pragma once

#include "engine/math/Color.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

// The interface's one look, as Dear ImGui keeps its ImGuiStyle: every size and colour a
// builder asks for by role, in canvas units of the upright-phone reference (1080 x 1920).
// Nothing else in the game names a font size, a colour or a button height.
namespace game::ui {

// What a label is for; each role has its size, weight, colour and the least size it may
// shrink to.
enum class TextRole {
    Hero,     // the money: large bold gold digits
    Counter,  // the gems and the shop's counters
    Title,    // a sheet's title
    Heading,  // a row's name
    Body,     // what a row or a sheet says
    Note,     // a quieter line under it
    Price,    // a price on a button
    Button,   // a button's word
    Bubble,   // the tutorial's bubble: dark on yellow
    Tip,      // the loading tip: dark on off-white
    Display,  // the game's name on the loading screen
};

// What a button does, by its colour: buy with money, buy with gems, a warning, the rest.
enum class ButtonRole { Buy, Premium, Warning, Neutral, Fuel, Plain };

enum class PanelRole {
    Sheet,   // a sliding sheet: dark slate
    Row,     // a row of a list, a little lighter
    Plate,   // a counter's plate
    Track,   // the groove a gauge fills
    Bubble,  // the tutorial's bubble
    Tip,     // the loading tip: warm off-white
};

enum class IconKind { Coin, Gem };

struct TextStyle {
    int size = 32;
    int minSize = 28;
    bool bold = false;
    engine::Color color;
    bool shadow = false;
};

struct Style {
    // Colours.
    engine::Color sheet{0.16f, 0.19f, 0.24f, 0.94f};
    engine::Color row{0.22f, 0.26f, 0.32f, 0.92f};
    engine::Color plate{0.16f, 0.19f, 0.24f, 0.9f};
    engine::Color track{0.07f, 0.09f, 0.12f, 1};
    engine::Color bubble{1, 0.86f, 0.3f, 0.96f};
    engine::Color tip{0.98f, 0.96f, 0.9f, 0.94f};
    engine::Color dim{0.02f, 0.03f, 0.06f, 0.55f};  // over the world behind an open sheet
    engine::Color buy{0.2f, 0.66f, 0.32f, 1};
    engine::Color premium{0.55f, 0.3f, 0.78f, 1};
    engine::Color warning{0.86f, 0.24f, 0.22f, 1};
    engine::Color neutral{0.34f, 0.39f, 0.47f, 1};
    engine::Color fuel{0.86f, 0.52f, 0.16f, 1};
    // A price the player cannot pay now: the slate of a button that does nothing yet.
    engine::Color unaffordable{0.3f, 0.33f, 0.38f, 1};
    engine::Color label{0.96f, 0.96f, 0.93f, 1};
    engine::Color quiet{0.74f, 0.77f, 0.82f, 1};
    engine::Color gold{1, 0.86f, 0.3f, 1};
    engine::Color gemLight{0.86f, 0.72f, 1, 1};
    engine::Color gem{0.72f, 0.5f, 0.95f, 1};
    engine::Color coinRim{0.85f, 0.6f, 0.12f, 1};
    engine::Color profit{0.36f, 0.8f, 0.36f, 1};
    engine::Color ink{0.16f, 0.19f, 0.24f, 1};
    engine::Color textShadow{0, 0, 0, 0.35f};

    // Sizes.
    float corner = 28;
    float sheetCorner = 32;
    // The least side of anything a finger taps: with the canvas's floor of 0.4 pixels a unit
    // per CSS pixel, 124 units stay above 48 CSS pixels on every screen.
    float touchTarget = 124;
    float buttonHeight = 136;
    float barButtonHeight = 150;
    float iconSize = 64;
    float rowIcon = 120;
    float priceWidth = 250;
    float premiumWidth = 170;
    float counterHeight = 124;
    float gap = 18;       // between rows and between the pieces of a row
    float tightGap = 10;  // inside a button: an icon and its price
    float padding = 24;   // inside a sheet, a row, a plate
    float edge = 16;      // between the screen's safe edge and the bars and sheets
    float sheetMaxWidth = 1100;
    float gaugeHeight = 48;
    float gaugeCorner = 14;
    // The share of the way a gauge's fill closes on its level each second.
    float gaugeEasing = 4;
    // What the canvas keeps in CSS pixels per unit: 124 units x 0.4 = 49.6 CSS px at least.
    float minScalePerPixelRatio = 0.4f;

    TextStyle Text(TextRole role) const {
        switch (role) {
            case TextRole::Hero:
                return {76, 40, true, gold, true};
            case TextRole::Counter:
                return {48, 32, true, gemLight, true};
            case TextRole::Title:
                return {56, 36, true, label, false};
            case TextRole::Heading:
                return {40, 30, true, label, false};
            case TextRole::Body:
                return {34, 28, false, label, false};
            case TextRole::Note:
                return {30, 28, false, quiet, false};
            case TextRole::Price:
                return {38, 28, true, label, true};
            case TextRole::Button:
                return {46, 30, true, label, true};
            case TextRole::Bubble:
                return {42, 28, true, ink, false};
            case TextRole::Tip:
                return {40, 28, false, ink, false};
            case TextRole::Display:
                return {112, 64, true, gold, true};
        }
        return {};
    }
    engine::Color Button(ButtonRole role) const {
        switch (role) {
            case ButtonRole::Buy:
                return buy;
            case ButtonRole::Premium:
                return premium;
            case ButtonRole::Warning:
                return warning;
            case ButtonRole::Fuel:
                return fuel;
            case ButtonRole::Plain:
                return plate;
            case ButtonRole::Neutral:
                break;
        }
        return neutral;
    }
    engine::Color Panel(PanelRole role) const {
        switch (role) {
            case PanelRole::Sheet:
                return sheet;
            case PanelRole::Row:
                return row;
            case PanelRole::Plate:
                return plate;
            case PanelRole::Track:
                return track;
            case PanelRole::Bubble:
                return bubble;
            case PanelRole::Tip:
                return tip;
        }
        return sheet;
    }
    engine::LayoutPadding Padding() const { return {padding, padding, padding, padding}; }
};

// The one look.
inline const Style& Look() {
    static const Style style;
    return style;
}

}  // namespace game::ui
