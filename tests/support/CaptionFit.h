#pragma once
// Whether a control's caption fits in it as drawn, for the tests that scale or zoom the windows.

#include <QWidget>
#include <string>

// Why a widget's caption does not fit in it; empty when it fits or has none.
std::string CutCaption(QWidget* widget);
