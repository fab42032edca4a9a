#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace dalvo {

// The client's one look: palette, type scale, spacing and shapes. Its values
// are constants the faces read without a notifier and without a QML object
// to build at start; only the type scale follows the person's font.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Palette: a calm dark canvas so that device colours stand out.
    Q_PROPERTY(QColor background MEMBER m_background CONSTANT FINAL)
    Q_PROPERTY(QColor surface MEMBER m_surface CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceRaised MEMBER m_surfaceRaised CONSTANT FINAL)
    Q_PROPERTY(QColor surfacePressed MEMBER m_surfacePressed CONSTANT FINAL)
    Q_PROPERTY(QColor outline MEMBER m_outline CONSTANT FINAL)
    Q_PROPERTY(QColor textPrimary MEMBER m_textPrimary CONSTANT FINAL)
    Q_PROPERTY(QColor textSecondary MEMBER m_textSecondary CONSTANT FINAL)
    Q_PROPERTY(QColor textDisabled MEMBER m_textDisabled CONSTANT FINAL)
    // Text and icons drawn on a coloured button.
    Q_PROPERTY(QColor onColour MEMBER m_onColour CONSTANT FINAL)
    Q_PROPERTY(QColor accent MEMBER m_accent CONSTANT FINAL)
    Q_PROPERTY(QColor accentPressed MEMBER m_accentPressed CONSTANT FINAL)
    Q_PROPERTY(QColor green MEMBER m_green CONSTANT FINAL)
    Q_PROPERTY(QColor greenPressed MEMBER m_greenPressed CONSTANT FINAL)
    Q_PROPERTY(QColor on MEMBER m_on CONSTANT FINAL)
    Q_PROPERTY(QColor danger MEMBER m_danger CONSTANT FINAL)
    Q_PROPERTY(QColor cool MEMBER m_cool CONSTANT FINAL)
    Q_PROPERTY(QColor heat MEMBER m_heat CONSTANT FINAL)
    Q_PROPERTY(QColor off MEMBER m_off CONSTANT FINAL)
    Q_PROPERTY(QColor warning MEMBER m_warning CONSTANT FINAL)
    // A value that may be out of date.
    Q_PROPERTY(qreal staleOpacity MEMBER m_staleOpacity CONSTANT FINAL)
    Q_PROPERTY(QString monoFont MEMBER m_monoFont CONSTANT FINAL)
    Q_PROPERTY(int spacingSmall MEMBER m_spacingSmall CONSTANT FINAL)
    Q_PROPERTY(int spacing MEMBER m_spacing CONSTANT FINAL)
    Q_PROPERTY(int spacingMedium MEMBER m_spacingMedium CONSTANT FINAL)
    Q_PROPERTY(int spacingLarge MEMBER m_spacingLarge CONSTANT FINAL)
    Q_PROPERTY(int radius MEMBER m_radius CONSTANT FINAL)
    Q_PROPERTY(int radiusSmall MEMBER m_radiusSmall CONSTANT FINAL)
    // Heights of bars and of the smallest thing a finger should hit.
    Q_PROPERTY(int headerHeight MEMBER m_headerHeight CONSTANT FINAL)
    Q_PROPERTY(int toolBarHeight MEMBER m_toolBarHeight CONSTANT FINAL)
    Q_PROPERTY(int touchTarget MEMBER m_touchTarget CONSTANT FINAL)
    Q_PROPERTY(int iconSize MEMBER m_iconSize CONSTANT FINAL)
    // The home screen's tiles: fixed button sizes on 130-wide columns.
    Q_PROPERTY(int tileColumn MEMBER m_tileColumn CONSTANT FINAL)
    Q_PROPERTY(int tileButtonWidth MEMBER m_tileButtonWidth CONSTANT FINAL)
    Q_PROPERTY(int locationButtonHeight MEMBER m_locationButtonHeight CONSTANT FINAL)
    Q_PROPERTY(int serverButtonHeight MEMBER m_serverButtonHeight CONSTANT FINAL)
    Q_PROPERTY(int tileGap MEMBER m_tileGap CONSTANT FINAL)
    Q_PROPERTY(int tileMargin MEMBER m_tileMargin CONSTANT FINAL)
    Q_PROPERTY(int tileTitleHeight MEMBER m_tileTitleHeight CONSTANT FINAL)
    Q_PROPERTY(int tileFooterHeight MEMBER m_tileFooterHeight CONSTANT FINAL)
    Q_PROPERTY(int setupTileWidth MEMBER m_setupTileWidth CONSTANT FINAL)
    Q_PROPERTY(int minimumCardHeight MEMBER m_minimumCardHeight CONSTANT FINAL)
    // The widest a column of text and fields should grow.
    Q_PROPERTY(int readableWidth MEMBER m_readableWidth CONSTANT FINAL)
    // The setup screen's editor.
    Q_PROPERTY(int fieldRowHeight MEMBER m_fieldRowHeight CONSTANT FINAL)
    Q_PROPERTY(int textBoxHeight MEMBER m_textBoxHeight CONSTANT FINAL)
    // The family of the icon font the application adds before its window opens.
    Q_PROPERTY(QString iconFont READ iconFamily CONSTANT FINAL)

    // The type scale, in pixels at the reference density and the default
    // font, times fontScale.
    Q_PROPERTY(qreal fontScale READ fontScale NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontTiny READ fontTiny NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontSmall READ fontSmall NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontBody READ fontBody NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontButton READ fontButton NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontLabel READ fontLabel NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontTitle READ fontTitle NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontReading READ fontReading NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontHeadline READ fontHeadline NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int fontDisplay READ fontDisplay NOTIFY fontScaleChanged FINAL)
    Q_PROPERTY(int tileButtonFont READ tileButtonFont NOTIFY fontScaleChanged FINAL)
    // Boxes sized for their text grow with a larger font, never shrink.
    Q_PROPERTY(qreal textGrowth READ textGrowth NOTIFY fontScaleChanged FINAL)
    // A location screen's cell, each control tile filling one.
    Q_PROPERTY(int controlTileSize READ controlTileSize NOTIFY fontScaleChanged FINAL)

public:
    explicit Theme(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The person's font size against Qt's own default here (9 pt, what the
    // generic Linux theme and the offscreen platform give): at the default
    // the type scale is as drawn, a larger system font makes every text
    // larger. Icon glyphs keep their size, as they size the touch targets.
    static qreal scaleFor(const QFont &applicationFont);
    static QString iconFamily() { return QStringLiteral("Material Design Icons"); }

    qreal fontScale() const { return m_fontScale; }
    Q_INVOKABLE int fontSize(qreal pixels) const { return qRound(pixels * m_fontScale); }
    int fontTiny() const { return fontSize(11); }
    int fontSmall() const { return fontSize(12); }
    int fontBody() const { return fontSize(14); }
    int fontButton() const { return fontSize(15); }
    int fontLabel() const { return fontSize(16); }
    int fontTitle() const { return fontSize(18); }
    int fontReading() const { return fontSize(20); }
    int fontHeadline() const { return fontSize(24); }
    int fontDisplay() const { return fontSize(34); }
    int tileButtonFont() const { return fontSize(12); }
    qreal textGrowth() const { return qMax(1.0, m_fontScale); }
    int controlTileSize() const { return qRound(130 * textGrowth()); }

    // A coloured surface under a finger.
    Q_INVOKABLE static QColor pressedColour(const QColor &base) { return base.darker(130); }

signals:
    void fontScaleChanged();

private:
    qreal m_fontScale;
    const QColor m_background {0x101820};
    const QColor m_surface {0x1B2631};
    const QColor m_surfaceRaised {0x243342};
    const QColor m_surfacePressed {0x2E4154};
    const QColor m_outline {0x34495E};
    const QColor m_textPrimary {0xF4F7FA};
    const QColor m_textSecondary {0xA9B7C6};
    const QColor m_textDisabled {0x5D6D7E};
    const QColor m_onColour {0xFFFFFF};
    const QColor m_accent {0x2D88EF};
    const QColor m_accentPressed {0x1F6BC0};
    const QColor m_green {0x3FAB15};
    const QColor m_greenPressed {0x2F8410};
    const QColor m_on {0xF5B041};
    const QColor m_danger {0xE74C3C};
    const QColor m_cool {0x59C0E6};
    const QColor m_heat {0xFF0000};
    const QColor m_off {0xCCCCCC};
    const QColor m_warning {0xF5B041};
    const qreal m_staleOpacity = 0.4;
    const QString m_monoFont = QStringLiteral("monospace");
    const int m_spacingSmall = 4;
    const int m_spacing = 8;
    const int m_spacingMedium = 12;
    const int m_spacingLarge = 16;
    const int m_radius = 12;
    const int m_radiusSmall = 6;
    const int m_headerHeight = 64;
    const int m_toolBarHeight = 72;
    const int m_touchTarget = 48;
    const int m_iconSize = 24;
    const int m_tileColumn = 130;
    const int m_tileButtonWidth = 125;
    const int m_locationButtonHeight = 90;
    const int m_serverButtonHeight = 91;
    const int m_tileGap = m_tileColumn - m_tileButtonWidth;
    const int m_tileMargin = 30;
    const int m_tileTitleHeight = 48;
    const int m_tileFooterHeight = 32;
    const int m_setupTileWidth = 160;
    const int m_minimumCardHeight = 240;
    const int m_readableWidth = 680;
    const int m_fieldRowHeight = 48;
    const int m_textBoxHeight = 60;
};

} // namespace dalvo
