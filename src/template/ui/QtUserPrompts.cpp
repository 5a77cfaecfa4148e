/*
 * Answers the program's prompts with Qt's standard dialogs, each shown modally over the widget in
 * m_parent. message translates the caller's button flags into QMessageBox standard buttons and the
 * clicked one back again, so callers never see Qt's button values. The file dialogs return an
 * empty string when cancelled. openFileNameWithFilter also reports the chosen filter through its
 * reference argument. chooseColor and chooseFont change their argument only when the user accepts.
 */
#include "QtUserPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

TUserPrompts::Button TQtUserPrompts::message(Kind kind, const QString &text, Buttons buttons,
                                             Button defaultButton)
{
    // Indexed directly by kind, so kind must lie in 0..3 and this order must follow Kind's values.
    static const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Warning,
                                              QMessageBox::Information, QMessageBox::Question};
    // One table serves both ways: it adds the requested buttons and maps the clicked one back to
    // ours, and a flag missing here is never shown.
    static const QPair<Button, QMessageBox::StandardButton> map[] = {
        {Ok, QMessageBox::Ok},
        {Yes, QMessageBox::Yes},
        {No, QMessageBox::No},
        {YesToAll, QMessageBox::YesToAll},
        {Cancel, QMessageBox::Cancel}};
    // Created without buttons so that the loop adds only those asked for.
    QMessageBox box(icons[kind], QApplication::applicationDisplayName(), text, {}, m_parent);
    for (const auto &[ours, theirs] : map) {
        if (buttons.testFlag(ours)) {
            box.addButton(theirs);
            if (ours == defaultButton)
                box.setDefaultButton(theirs);
        }
    }
    box.exec();
    // A dismissal that matches no entry falls through to the fallback below: Yes|No with default
    // Yes then answers No, and Ok alone answers Ok.
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto &[ours, theirs] : map) {
        if (theirs == chosen)
            return ours;
    }
    // Closed with Escape or the close box: the cancelling answer.
    return buttons.testFlag(Cancel) ? Cancel : buttons.testFlag(No) ? No : defaultButton;
}

QString TQtUserPrompts::openFileName(const QString &caption, const QString &path,
                                     const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, path, filter);
}

QString TQtUserPrompts::openFileNameWithFilter(const QString &caption, const QString &path,
                                               const QString &filter, QString &selectedFilter,
                                               const QString &defaultSuffix)
{
    QFileDialog dialog(m_parent, caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // selectedFilter is both in and out: an empty one keeps the dialog's first filter, and it is
    // written back only when a file is accepted.
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString TQtUserPrompts::saveFileName(const QString &caption, const QString &path,
                                     const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, path, filter);
}

QString TQtUserPrompts::folderName(const QString &caption, const QString &path)
{
    // Folders only, no button to make a new one: the folder must already hold the data.
    QFileDialog dialog(m_parent, caption, path);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::ReadOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool TQtUserPrompts::openUrl(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool TQtUserPrompts::chooseColor(QColor &color, const QString &caption)
{
    // The custom colours are sixteen grey levels from white to black.
    static const bool greys = [] {
        static const QRgb levels[] = {0xFFFFFF, 0xF0F0F0, 0xE4E4E4, 0xD6D6D6, 0xC8C8C8, 0xBBBBBB,
                                      0xAEAEAE, 0xA0A0A0, 0x939393, 0x868686, 0x787878, 0x6B6B6B,
                                      0x5D5D5D, 0x505050, 0x282828, 0x000000};
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(levels[i]));
        return true;
    }();
    Q_UNUSED(greys);
    const QColor chosen =
        QColorDialog::getColor(color.isValid() ? color : QColor(Qt::black), m_parent, caption);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool TQtUserPrompts::chooseFont(QFont &font, bool scalableOnly, const QString &caption)
{
    bool ok = false;
    // An empty FontDialogOptions() lists every font when scalableOnly is false.
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent, caption,
                                              scalableOnly ? QFontDialog::ScalableFonts
                                                           : QFontDialog::FontDialogOptions());
    if (ok)
        font = chosen;
    return ok;
}
