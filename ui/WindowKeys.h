#pragma once

#include "HelpPage.h"

class QWidget;

// The keys every window beside the main dialog answers, wherever its keyboard is:
// Escape closes it (as its close box does), F1 opens its help page.
void AddWindowKeys(QWidget& window, HelpTopic topic);
