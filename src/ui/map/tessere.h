#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "map/tiles.h"
#include "ui/map/sfondo.h"
#include "ui/map/strato_sfondo.h"

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// The tiles of a background, fetched politely: at most two requests at a
// time (so never more than two connections to the service), the HTTP
// cache honoured through a disk cache of bounded size, no tile asked for
// twice while it is here, in flight or failed, and nothing beyond the view
// and one ring of tiles around it. The first failure of the network stops
// the asking until the background is chosen again, and is said once.
class Tessere : public QObject, public StratoSfondo {
  Q_OBJECT

 public:
  explicit Tessere(QObject* parent = nullptr);
  ~Tessere() override;

  // Nothing is asked for until a background is on.
  void setSfondo(const Sfondo& sfondo);
  const Sfondo& sfondo() const { return sfondo_; }
  // Where the disk cache lives, and its size in bytes.
  void setCache(const QString& cartella, std::int64_t limite);

  // Paints the tiles it has for the view (a coarser one scaled where one is
  // missing) and asks for those of the view and one ring around it.
  void disegna(QPainter& painter, const Vista& vista) override;
  QString attribuzione() const override;

  // The view's tiles at its zoom, asked for without a ring; while `fissa`
  // holds, drawing does not change what is asked for (a picture being made).
  std::vector<map::tiles::Tessera> chiedi(const Vista& vista, bool fissa);
  void libera() { fissa_ = false; }
  const QImage* immagine(const map::tiles::Tessera& tessera) const;
  bool fallita(const map::tiles::Tessera& tessera) const;
  bool ferma() const { return fermo_; }
  // Tiles asked for and not yet here.
  bool inAttesa() const { return !inVolo_.empty() || !coda_.empty(); }
  QString errore() const { return errore_; }
  int richieste() const { return richieste_; }
  // Network support in this build.
  static bool disponibile();

  // Where the view puts the tiles of its zoom: a tile's pixel (px, py) of
  // the whole world lands on the screen at (px * scala + x, py * scala + y).
  struct Posa {
    int z = 0;
    double scala = 1;
    double x = 0;
    double y = 0;
  };
  static Posa posa(const Vista& vista);

 signals:
  void arrivata(int z, int x, int y);
  void nonDisponibile(const QString& perche);

 private:
  void accoda(const std::vector<map::tiles::Tessera>& tessere);
  void avvia();
  void finita(QNetworkReply* reply, map::tiles::Tessera tessera);
  void fallisci(const QString& perche, bool rete);
  void ricorda(const map::tiles::Tessera& tessera, QImage image);

  struct Voce {
    QImage immagine;
    std::uint64_t uso = 0;
  };

  // The tiles as the last frames drew them, scaled once for the view's
  // zoom: a pan then copies pixels, it does not scale them again.
  const QImage& scalata(const map::tiles::Tessera& target, int up, const QImage& source, QSize size);

  Sfondo sfondo_;
  std::unordered_map<std::uint64_t, QImage> scalate_;
  double scalaScalate_ = 0;
  QNetworkAccessManager* rete_ = nullptr;
  QNetworkDiskCache* cache_ = nullptr;
  std::unordered_map<std::uint64_t, Voce> immagini_;
  std::unordered_set<std::uint64_t> inVolo_;
  std::unordered_set<std::uint64_t> fallite_;
  std::deque<map::tiles::Tessera> coda_;
  std::uint64_t orologio_ = 0;
  std::uint64_t generazione_ = 0;  // a new background forgets the replies of the old
  int richieste_ = 0;
  bool fissa_ = false;
  bool fermo_ = false;
  bool detto_ = false;
  QString errore_;
};
