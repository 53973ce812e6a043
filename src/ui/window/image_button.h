#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// A picture that starts a command when clicked: a hand cursor, and a gold
// inner glow while the mouse is over it.
class ImageButton : public QWidget {
  Q_OBJECT

 public:
  ImageButton(const QIcon& icon, QWidget* parent = nullptr);

  bool glowing() const { return hovered_; }
  QSize sizeHint() const override { return {42, 42}; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture(bool glowing) const;

  QIcon icon_;
  bool hovered_ = false;
  bool pressed_ = false;
  mutable QPixmap plain_;
  mutable QPixmap lit_;
};
