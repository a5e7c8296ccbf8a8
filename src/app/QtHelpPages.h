#pragma once
// The two pages of the Help menu: first steps in plain words, and what this build is.

class QWidget;

// Each is a modeless window owned by `owner`, deleted when closed.
QWidget* MakeGettingStartedPage(QWidget* owner);
QWidget* MakeAboutPage(QWidget* owner);
