#pragma once

#include <QString>

namespace quorvel {

// Small text helpers shared by the controls.
namespace TextUtils {

// The text without the blanks (spaces only, not tabs) at either end.
QString trimBlanks(const QString &text);

} // namespace TextUtils

} // namespace quorvel
