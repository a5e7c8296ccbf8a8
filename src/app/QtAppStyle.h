#pragma once
// One look on every machine: the Fusion style (which honours a button's face colour) and a small
// sans-serif font that fits the classic control sizes.

class QApplication;

void ApplyAppStyle(QApplication& application);
