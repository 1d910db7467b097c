// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/HotKeysOffer.h"
#include "options/HotKeyRows.h"

#include <QGroupBox>

#include <array>
#include <functional>

class KeyCaptureField;
class QCheckBox;
class QLabel;
class QPushButton;
struct ProgramContext;

// The Others page's group of the five global hot keys: per row a key field and the Shift, Alt and
// Ctrl boxes, a mark when the row's combination is another row's too or held by another program,
// and buttons that turn every row off or fill the defaults. The settings change only by store().
class HotKeysGroup : public QGroupBox
{
    Q_OBJECT

public:
    // `heldElsewhere` tells whether another program holds a combination, so that the system would
    // refuse it; asked while the program's own hot keys are released.
    // `offer` says at each fill what the rows can be here.
    HotKeysGroup(ProgramContext& context, std::function<bool(std::int32_t)> heldElsewhere,
                 std::function<HotKeysOffer()> offer, QWidget* parent = nullptr);

    // The rows from the settings; where the combinations are not the program's to claim, what the
    // desktop has instead, read-only.
    void fill();
    // The rows into the settings (registering them is the caller's); nothing where the rows are
    // read-only.
    void store();
    void applyTexts();

    // "Turn Off Shortcuts": no key and no box in any row.
    void turnOff();
    // "Set Default": the rows from the default hot keys.
    void setDefaults();

    HotKeyRow row(int index) const;
    // The row's mark: empty, a clash with another row, or held by another program.
    QString mark(int index) const;
    // What a read-only row shows: the desktop's trigger, or the command to bind; empty while the
    // rows are editable.
    QString fixedText(int index) const;

private:
    struct RowControls
    {
        QLabel* label;
        KeyCaptureField* key;
        QCheckBox* shift;
        QCheckBox* alt;
        QCheckBox* ctrl;
        QLabel* mark;
        QLabel* fixed; // a read-only row's text
    };

    void showRow(int index, const HotKeyRow& row);
    void updateMarks();
    void showOffer();

    ProgramContext& m_ctx;
    std::function<bool(std::int32_t)> m_heldElsewhere;
    std::function<HotKeysOffer()> m_offerOf;
    HotKeysOffer m_offer;
    std::array<RowControls, hotKeyRowCount> m_rows;
    QLabel* m_notice;
    QPushButton* m_turnOff;
    QPushButton* m_defaults;
    QPushButton* m_configure;
};
