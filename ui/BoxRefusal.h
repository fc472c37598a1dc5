#pragma once

#include <string_view>

class QLineEdit;
class QWidget;

// How a message about a box begins: with the box's title (several boxes take the same
// kind of number, and the message alone would not say which is wrong), or as it is (the
// engine's refusals are sentences about their setting already).
enum class BoxNaming { WithBoxTitle, AsIs };

// What either sweep page does with an entry it cannot run: says `message` over `window`,
// whichever window is active, and gives the keyboard back to `box` there (not to the main
// dialog behind), its text chosen for typing over.
void RefuseAtBox(QWidget* window, QLineEdit* box, std::string_view message, BoxNaming naming);
