#pragma once

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class TfrmODBCWiz;
}

// The kind chooser: five entries, each an icon and a bold label; a click on either closes the
// chooser with the entry's result. The close box gives none of them.
class TfrmODBCWiz : public QDialog
{
    Q_OBJECT
public:
    enum Result
    {
        AccessDatabase = 500,
        ExcelWorkbook = 501,
        CsvTextFiles = 502,
        OtherDataSource = 503,
        NoDataSource = 504,
    };

    explicit TfrmODBCWiz(QWidget *parent = nullptr);
    ~TfrmODBCWiz() override;

    // The clickable label of an entry, for the keyboard-less and for tests.
    QLabel *entryLabel(Result result) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LabelClick(QObject *control);
    std::unique_ptr<Ui::TfrmODBCWiz> ui;
};
