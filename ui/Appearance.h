// The look every run shares: style, font and the German Qt texts.
#pragma once

class QApplication;

// Fusion style, "MS Sans Serif" (as Liberation Sans) at 11 pixels and Qt's German
// translations. Call once, before the window is built.
void SetUpAppearance(QApplication& app);
