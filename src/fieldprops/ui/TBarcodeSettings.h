#pragma once

#include "Document.h"
#include "FormatParams.h"
#include "Symbol2D.h"
#include "TAsBarcode.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class TFieldDBTag;
class QLabel;
class QSpinBox;

namespace Ui {
class TBarcodeSettings;
}

// The barcode settings controls that the field properties dialog and the bar code dialog
// share, with the barcode they set and the off-screen picture it is painted into. The check
// box is "CBCheckSum" here; the bar code dialog renames it.
class TBarcodeSettings : public QWidget
{
    Q_OBJECT
public:
    explicit TBarcodeSettings(QWidget *parent = nullptr);
    ~TBarcodeSettings() override;

    TAsBarcode &barcode() { return m_barcode; }
    // The off-screen picture: the last repaint or Apply. A two-dimensional code is drawn at
    // PictureDpi, finer than the screen, so that its modules print sharp and even.
    const QImage &picture() const { return m_picture; }
    static constexpr double PictureDpi = 600;
    // The settings of a two-dimensional code; symbology sym2DNone while a linear one is chosen.
    const T2DOptions &options2D() const { return m_twoD; }
    bool is2D() const { return m_twoD.is2D(); }
    // What Apply puts in the document: the picture, and for a two-dimensional code the size it
    // is shown and printed at (96-dpi pixels).
    TGraphicPtr pictureGraphic() const;
    QSize pictureDisplaySize() const { return m_displaySize; }

    // Applies a stored format to the barcode and shows it in the controls, adding a colour
    // that a list lacks as a custom entry.
    void loadFormat(const TBarcodeFormatParams &params);
    // The code the dialog is about to paint (a null text: none known yet). A code the settings
    // cannot encode is shown with the reason under the settings, before anything is applied.
    void setCode(const QString &code);
    // Why the code cannot be encoded with the current settings; empty when it can.
    QString codeProblem() const { return m_codeProblem; }
    // The colour lists' change handlers are connected only once the stored colours are shown.
    void connectColorLists();
    // Paints text (the code to show) into the off-screen picture with OnChange held off, and
    // returns the stored format of what was painted. Raises the component's errors.
    TBarcodeFormatParams paint(const QString &text);

    // The handlers of the controls, as the user's actions run them.
    void cbBarCodeTypeClick();
    void CBCheckSumClick();
    void eWidthExit();
    void eHeightExit();
    void eRatioExit();
    void eModuloExit();
    void rgAngleClick();
    void cbShowCodeClick();
    void cbTextPositionChange();
    void BtnFontClick();
    void BCBarsColorChange();
    void BCBackColorChange();
    void btnBarsColorChangeClick();
    void btnBackColorChangeClick();
    void cb2DErrorCorrectionChange();
    void e2DModuleSizeExit();
    void e2DQuietZoneExit();

private:
    void add2DControls();
    void show2DControls();
    void paint2D(const QString &text);
    TBarcodeFormatParams format2D() const;
    // OnChange: repaints into the picture holder and shows the four values again.
    void refresh();
    void showValues();
    void checkCode();
    // Runs a change of a barcode property; an error of the component is shown with its own
    // message.
    template<typename F> void guarded(F &&change);

    std::unique_ptr<Ui::TBarcodeSettings> ui;
    TAsBarcode m_barcode;
    QImage m_picture;
    QFont m_font; // the font dialog's font
    QLabel *m_problemLabel = nullptr;
    QString m_code;
    QString m_codeProblem;
    QMetaObject::Connection m_onChange;
    QMetaObject::Connection m_barsChange;
    QMetaObject::Connection m_backChange;
    T2DOptions m_twoD;
    QSize m_displaySize;
    QComboBox *m_errorCorrection = nullptr;
    QSpinBox *m_moduleSize = nullptr;
    QSpinBox *m_quietZone = nullptr;
};

// The size a barcode picture is shown at once applied over the picture of `before`: a
// two-dimensional code's own size; a linear one keeps a size the user gave the picture, unless
// that picture was a two-dimensional code, whose size has nothing to do with the bars.
std::optional<QSize> pictureSizeAfter(const TFieldDBTag &before, const TBarcodeSettings &settings);
