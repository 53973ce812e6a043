#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

// A tile server on 127.0.0.1 for the tests: every GET answers a PNG of
// 256 x 256 pixels that shows its path, in a colour of its own, cached for
// a day; it counts the requests and the connections, the most open at once,
// and keeps each request's path and User-Agent.
class TileServer : public QTcpServer {
 public:
  explicit TileServer(int delayMs = 0) : delay_(delayMs) {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        ++connections;
        ++open_;
        mostOpen = std::max(mostOpen, open_);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
          --open_;
          socket->deleteLater();
        });
      }
    });
  }
  bool start() { return listen(QHostAddress::LocalHost, 0); }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

  // The colour of a tile's path, which its picture is filled with.
  static QRgb colourOf(const QByteArray& path) {
    const size_t h = qHash(path);
    return qRgb(64 + static_cast<int>(h % 160), 64 + static_cast<int>((h / 160) % 160), 64 + static_cast<int>((h / 25600) % 160));
  }

  QStringList paths;
  QStringList userAgents;
  int connections = 0;
  int mostOpen = 0;

 private:
  void read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
      const QByteArray head = buffer.left(end);
      buffer.remove(0, end + 4);
      const QList<QByteArray> lines = head.split('\n');
      const QByteArray path = lines.value(0).split(' ').value(1);
      QByteArray agent;
      for (const QByteArray& line : lines) {
        if (line.toLower().startsWith("user-agent:")) agent = line.mid(11).trimmed();
      }
      paths << QString::fromLatin1(path);
      userAgents << QString::fromLatin1(agent);
      const QByteArray reply = answer(path);
      if (delay_ > 0) {
        QTimer::singleShot(delay_, socket, [socket, reply] { socket->write(reply); });
      } else {
        socket->write(reply);
      }
    }
  }
  static QByteArray answer(const QByteArray& path) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colourOf(path));
    {
      QPainter painter(&image);
      painter.setPen(Qt::black);
      painter.drawRect(0, 0, 255, 255);
      painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, QString::fromLatin1(path.left(40)));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=86400\r\nContent-Length: " +
           QByteArray::number(png.size()) + "\r\nConnection: keep-alive\r\n\r\n" + png;
  }

  int delay_;
  int open_ = 0;
  QHash<QTcpSocket*, QByteArray> buffers_;
};
