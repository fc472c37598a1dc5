#pragma once

#include "SweepBoxTexts.h"
#include "experiment/Refusal.h"

#include <span>
#include <string>

// The number boxes of the sweep window's "실제 비" page that give a physical setting, each
// described once: its words (object name, title, tip from the setting's bounds), its first
// text, the tool's option whose text it gives, the setting the engine names when it
// refuses it and the window's sentence for that refusal. The page reads a box's number,
// spells it into its option's text and reads the settings from those texts with the
// tool's own readers (settings/PhysicalSettings), so a box's value is checked by the rule
// the tool's is. Adding a physical setting to the page: its row here and its place in the
// page's layout (ui/RealRainBoxes.cpp).
struct RealRainBox {
    SweepBoxText words;
    const char* text; // the box's first text
    // The option; boxes of one option give its text together, their numbers joined by
    // commas in the table's order (--body's height,depth,breadth).
    const char* option;
    experiment::Setting setting;
    // The window's sentence when the engine refuses the setting, its numbers spelled from
    // the bounds the check reads; null where it is said for both pages (the wind's,
    // ui/RefusalText.cpp).
    std::string (*refusal)();
    // The box's own bounds, so that a refusal of a setting of several boxes points at the
    // one out of them; null where its bound is not its own alone (the umbrella's height,
    // above the body's top) or the setting has one box.
    bool (*fits)(double value);
    // Read once the body's shape is known, and only where the shape takes it (the lean,
    // the umbrella).
    bool ofShape;
};

std::span<const RealRainBox> RealRainBoxTable();

// The sentence of the table for a refusal of `setting`; empty when the table has none.
std::string RealRainRefusal(experiment::Setting setting);
