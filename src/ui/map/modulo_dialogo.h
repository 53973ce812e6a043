#pragma once

#include <QString>
#include <functional>
#include <span>

#include "text/language.h"
#include "ui/common/caption.h"

class QDialog;
class QDialogButtonBox;
class QLabel;

// What the map's small dialogs share: their captions found by control name,
// labels named after their control, and the buttons OK (the default, which
// calls `ok`) and Annulla (which gives up). The captions are marked
// QT_TRANSLATE_NOOP("DialoghiMappa", ...), shown in the installed language.
QString didascalia(std::span<const Caption> captions, const char* control, text::Language lingua);
QLabel* etichetta(QDialog& dialog, std::span<const Caption> captions, const char* control, text::Language lingua);
QDialogButtonBox* okAnnulla(QDialog& dialog, text::Language lingua, const std::function<void()>& ok);
