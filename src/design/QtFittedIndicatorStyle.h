#pragma once
// Check and radio indicators drawn whole inside small controls: the style's own indicator is made
// no larger than the control's height (and, for a control without a caption, its width) and is
// centred in what the control has; a control with a caption keeps its indicator at the left.

#include <QProxyStyle>

class QtFittedIndicatorStyle : public QProxyStyle {
public:
    // The one instance, on the application's style; it lives as long as the application.
    static QtFittedIndicatorStyle& Instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;

private:
    explicit QtFittedIndicatorStyle(const QString& baseStyle);
};
