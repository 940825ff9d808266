// Qt's own English lines on standard error for conditions a user meets (no runtime folder,
// the X server gone) replaced by German lines of ours; every other message goes on as Qt
// prints it.
#pragma once

#include <QString>

namespace platform {

// The German line that stands for one of Qt's messages, or an empty string for a message
// that is not one of them.
QString GermanQtMessage(const QString& message);

// Puts GermanQtMessage() between Qt's messages and standard error; before the application
// object, whose platform plugin prints the first of them.
void InstallGermanQtMessages();

}  // namespace platform
