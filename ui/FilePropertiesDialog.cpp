/*
 * Builds a fixed-size, read-only window from key and value pairs. Each pair becomes a form row:
 * the key, translated in the FileProperties context, is the label and also names the value label.
 * The value is selectable plain text, so a name holding markup shows as typed. The window title
 * takes the value of the Name row.
 */
#include "ui/FilePropertiesDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FilePropertiesDialog::FilePropertiesDialog(const FilePropertyRows& rows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FileProperties"));
    setWindowTitle(tr("Properties of %1").arg(rows.Value(QStringLiteral("Name"))));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    for (const auto& row : rows.rows) {
        auto* value = new QLabel(row.second, this);
        value->setObjectName(row.first);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setTextFormat(Qt::PlainText);
        // Long names and paths wrap instead of widening the window past the screen.
        value->setWordWrap(true);
        value->setMinimumWidth(320);
        form->addRow(tr("%1 :").arg(QCoreApplication::translate("FileProperties",
                                                                row.first.toUtf8().constData())),
                     value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // SetFixedSize holds the window at the layout's size hint, so the user cannot resize it and
    // wrapped values set its height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
