/*
 * Fetches, keeps and paints the tiles of a map background. disegna works out the Posa for the
 * view, paints each visible tile from the decoded ones in memory (falling back to a crop of a
 * coarser level), then passes the tiles of the view and one ring around it to accoda. accoda
 * replaces the queue with those not yet held, in flight or failed, and avvia sends from the queue
 * while fewer than kInVolo are in flight; each reply goes to finita, which stores the image or
 * records the failure and then calls avvia again. setSfondo bumps a generation counter so replies
 * for an earlier background are dropped, and it clears the stop that a network failure sets.
 */
#include "ui/map/tessere.h"

#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <cmath>

#ifdef PINTARA_WITH_NETWORK
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#endif

#include "ui/map/vista.h"
#include "version.h"

namespace {

using map::tiles::Tessera;

constexpr int kInVolo = 2;           // requests at a time, so connections to the service
constexpr std::size_t kInMemoria = 400;  // decoded tiles kept, the least used forgotten first
constexpr int kAttesaMassima = 20000;  // ms a tile may take before it counts as failed
constexpr int kLivelliSopra = 6;     // coarser levels looked at for a missing tile

}  // namespace

// The manager is a child of this object, and the disk cache goes in the folder and under the limit
// that cartellaCacheTessere and limiteCacheTessere give.
Tessere::Tessere(QObject* parent) : QObject(parent) {
#ifdef PINTARA_WITH_NETWORK
  rete_ = new QNetworkAccessManager(this);
  setCache(cartellaCacheTessere(), limiteCacheTessere());
#endif
}

Tessere::~Tessere() = default;

// Decided when the program is built, not at run time.
bool Tessere::disponibile() {
#ifdef PINTARA_WITH_NETWORK
  return true;
#else
  return false;
#endif
}

void Tessere::setCache(const QString& cartella, std::int64_t limite) {
#ifdef PINTARA_WITH_NETWORK
  // The manager owns the cache it is given and deletes the one before.
  cache_ = new QNetworkDiskCache(rete_);
  cache_->setCacheDirectory(cartella);
  cache_->setMaximumCacheSize(limite);
  rete_->setCache(cache_);
#else
  (void)cartella;
  (void)limite;
#endif
}

// The generation is bumped before the aborts, so that a finished signal from an aborted reply,
// whenever it comes, fails the generation check in avvia's lambda and never reaches finita.
void Tessere::setSfondo(const Sfondo& sfondo) {
  sfondo_ = sfondo;
  ++generazione_;
#ifdef PINTARA_WITH_NETWORK
  // What the old background still awaits is given up, its connections freed.
  for (QNetworkReply* reply : rete_->findChildren<QNetworkReply*>()) reply->abort();
#endif
  immagini_.clear();
  scalate_.clear();
  inVolo_.clear();
  fallite_.clear();
  coda_.clear();
  fermo_ = false;
  detto_ = false;
  fissa_ = false;
  errore_.clear();
  // With rete set to true the stop is permanent for this background, so fallita reports every tile
  // as failed and accoda asks for nothing.
  if (sfondo_.attivo() && !disponibile()) fallisci(QStringLiteral("this build has no network support"), true);
}

QString Tessere::attribuzione() const { return QString::fromStdString(sfondo_.attribuzione); }

// The zoom level z is chosen from the pixels per degree of longitude, and lato is the width of the
// world in tile pixels at that level. scala then turns tile pixels into screen pixels, so a view
// whose perGrado is exactly lato / 360 gets a scala of 1.
Tessere::Posa Tessere::posa(const Vista& vista) {
  const double perGrado = vista.scala * vista.coseno;  // pixels a degree of longitude
  Posa posa;
  posa.z = map::tiles::zoomPer(perGrado);
  const double lato = std::ldexp(static_cast<double>(map::tiles::kLato), posa.z);
  posa.scala = perGrado * 360 / lato;
  // The centre's Mercator ordinate, scaled so that ±180 is the edge of the tile world, is in the
  // same units as longitude, so one perGrado serves both axes.
  const double ordinata = map::tiles::metri(0, vista.latitudine).y / map::tiles::kMezzoGiro * 180;
  // The screen position of world pixel 0 (longitude -180, ordinate 180). For a 400-wide view
  // centred at longitude 0, x = 200 - 180 * perGrado.
  posa.x = vista.dimensione.width() / 2.0 - (180 + vista.longitudine) * perGrado;
  posa.y = vista.dimensione.height() / 2.0 + (ordinata - 180) * perGrado;
  return posa;
}

namespace {

// Inverts Posa: the widget's edges expressed in world pixels at zoom z.
map::Box finestraMondo(const Tessere::Posa& posa, const Vista& vista) {
  return {-posa.x / posa.scala, -posa.y / posa.scala, (vista.dimensione.width() - posa.x) / posa.scala,
          (vista.dimensione.height() - posa.y) / posa.scala};
}

}  // namespace

void Tessere::disegna(QPainter& painter, const Vista& vista) {
  if (!sfondo_.attivo()) return;
  const Posa p = posa(vista);
  const map::Box window = finestraMondo(p, vista);
  // Tiles along each axis at this zoom. Columns outside 0..count are wrapped around the
  // antimeridian, while rows are clamped because the world does not repeat north to south.
  const int count = 1 << p.z;
  const long x0 = static_cast<long>(std::floor(window.minX / map::tiles::kLato));
  const long x1 = static_cast<long>(std::ceil(window.maxX / map::tiles::kLato));
  const long y0 = std::max(0L, static_cast<long>(std::floor(window.minY / map::tiles::kLato)));
  const long y1 = std::min<long>(count, static_cast<long>(std::ceil(window.maxY / map::tiles::kLato)));
  // Scaled copies are good for one scale only, and they are dropped once there are more than
  // kInMemoria of them.
  if (p.scala != scalaScalate_ || scalate_.size() > kInMemoria) {
    scalate_.clear();
    scalaScalate_ = p.scala;
  }
  const double side = map::tiles::kLato * p.scala;
  for (long y = y0; y < y1; ++y) {
    // The x - x0 < count bound keeps a zoomed-out view from drawing the world more than once
    // across.
    for (long x = x0; x < x1 && x - x0 < count; ++x) {
      // Whole pixels at both edges, so that neighbours meet without a seam.
      const double left = std::round(x * side + p.x), top = std::round(y * side + p.y);
      const QSize size(static_cast<int>(std::round((x + 1) * side + p.x) - left),
                       static_cast<int>(std::round((y + 1) * side + p.y) - top));
      // This modulo works for negative columns too: with x = -1 and count = 4, the result is 3.
      const int wrapped = static_cast<int>(((x % count) + count) % count);
      // up = 0 is the tile itself, and each higher value is the parent one level coarser, found by
      // shifting the indices right. If no level up to kLivelliSopra (or level 0) is held, the cell
      // is left unpainted.
      for (int up = 0; up <= kLivelliSopra && up <= p.z; ++up) {
        const Tessera coarse{p.z - up, wrapped >> up, static_cast<int>(y) >> up};
        const QImage* image = immagine(coarse);
        if (image == nullptr) continue;
        painter.drawImage(QPointF(left, top), scalata({p.z, wrapped, static_cast<int>(y)}, up, *image, size));
        break;
      }
    }
  }
  // While a picture is being made, drawing must not call accoda, because accoda would replace the
  // queue that chiedi set.
  if (fissa_) return;
  // The view's own tiles come first and the ring's are appended without duplicates, so the FIFO
  // queue fetches the visible tiles before the surrounding ones.
  std::vector<Tessera> wanted = map::tiles::tessereDellaFinestra(window, p.z, 0);
  for (const Tessera& t : map::tiles::tessereDellaFinestra(window, p.z, 1)) {
    if (std::find(wanted.begin(), wanted.end(), t) == wanted.end()) wanted.push_back(t);
  }
  accoda(wanted);
}

const QImage& Tessere::scalata(const Tessera& target, int up, const QImage& source, QSize size) {
  // Shifting up above bit 52 gives the same target a separate entry for each fallback level. A
  // cached entry is reused only at the same size, and rounding can change a size by a pixel as the
  // map pans.
  const std::uint64_t key = target.chiave() | static_cast<std::uint64_t>(up) << 52;
  auto found = scalate_.find(key);
  if (found != scalate_.end() && found->second.size() == size) return found->second;
  // The part of a coarser tile that covers the target, when the target's own
  // is not here.
  const int part = source.width() >> up;
  const QImage piece = up == 0 ? source
                               : source.copy((target.x & ((1 << up) - 1)) * part,
                                             (target.y & ((1 << up) - 1)) * part, part, part);
  QImage scaled = piece.size() == size ? piece : piece.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The returned reference stays valid until scalate_ is next cleared.
  return scalate_[key] = std::move(scaled);
}

// Only the view's tiles, with no ring. fissa_ is set after the call so that later disegna calls
// leave this queue alone until libera.
std::vector<Tessera> Tessere::chiedi(const Vista& vista, bool fissa) {
  const Posa p = posa(vista);
  std::vector<Tessera> wanted = map::tiles::tessereDellaFinestra(finestraMondo(p, vista), p.z, 0);
  fissa_ = false;
  accoda(wanted);
  fissa_ = fissa;
  return wanted;
}

// The pointer is invalidated when ricorda evicts that entry or setSfondo clears the map.
const QImage* Tessere::immagine(const Tessera& tessera) const {
  const auto found = immagini_.find(tessera.chiave());
  return found == immagini_.end() ? nullptr : &found->second.immagine;
}

bool Tessere::fallita(const Tessera& tessera) const { return fermo_ || fallite_.count(tessera.chiave()) > 0; }

void Tessere::accoda(const std::vector<Tessera>& tessere) {
  // Each call replaces everything still waiting with the latest wish, so tiles that have scrolled
  // out of view are never fetched. Replies already in flight still arrive.
  coda_.clear();
  if (fermo_ || !sfondo_.attivo()) return;
  for (const Tessera& t : tessere) {
    const std::uint64_t key = t.chiave();
    if (immagini_.count(key) || inVolo_.count(key) || fallite_.count(key)) {
      // Touching a tile that is already held makes it recently used, which keeps it out of
      // ricorda's eviction.
      if (auto found = immagini_.find(key); found != immagini_.end()) found->second.uso = ++orologio_;
      continue;
    }
    coda_.push_back(t);
  }
  avvia();
}

void Tessere::avvia() {
#ifdef PINTARA_WITH_NETWORK
  while (!coda_.empty() && static_cast<int>(inVolo_.size()) < kInVolo && !fermo_) {
    const Tessera t = coda_.front();
    coda_.pop_front();
    QNetworkRequest request(QUrl(QString::fromStdString(sfondo_.indirizzoTessera(t))));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Pintara/" PINTARA_VERSION));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    request.setTransferTimeout(kAttesaMassima);
    inVolo_.insert(t.chiave());
    ++richieste_;
    QNetworkReply* reply = rete_->get(request);
    // The generation is captured at send time. The reply is always deleted, but only a reply for
    // the current background updates any state.
    const std::uint64_t generation = generazione_;
    connect(reply, &QNetworkReply::finished, this, [this, reply, t, generation] {
      reply->deleteLater();
      if (generation == generazione_) finita(reply, t);
    });
  }
#endif
}

void Tessere::finita(QNetworkReply* reply, Tessera tessera) {
#ifdef PINTARA_WITH_NETWORK
  // The slot is freed first, so the avvia at the end can send the next request.
  inVolo_.erase(tessera.chiave());
  const QNetworkReply::NetworkError error = reply->error();
  if (error != QNetworkReply::NoError) {
    fallite_.insert(tessera.chiave());
    // Below 200 the network itself failed (refused, not found, timed out,
    // TLS): every other tile would fail the same way.
    fallisci(reply->errorString(), error < QNetworkReply::ContentAccessDenied);
  } else {
    QImage image;
    // An unreadable body marks only this tile as failed, without the stop.
    if (!image.loadFromData(reply->readAll())) {
      fallite_.insert(tessera.chiave());
      fallisci(QStringLiteral("%1 is not an image").arg(reply->url().toString()), false);
    } else {
      // Converted once here so that painting needs no conversion.
      ricorda(tessera, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      emit arrivata(tessera.z, tessera.x, tessera.y);
    }
  }
  avvia();
#else
  (void)reply;
  (void)tessera;
#endif
}

// Only the first message is kept and emitted until setSfondo resets detto_, while a network
// failure still sets the stop each time.
void Tessere::fallisci(const QString& perche, bool rete) {
  if (rete) {
    fermo_ = true;
    coda_.clear();
  }
  if (detto_) return;
  detto_ = true;
  errore_ = perche;
  emit nonDisponibile(perche);
}

void Tessere::ricorda(const Tessera& tessera, QImage image) {
  // Eviction scans the map for the smallest uso, which is at most kInMemoria entries, and
  // orologio_ only ever grows.
  if (immagini_.size() >= kInMemoria) {
    auto oldest = std::min_element(immagini_.begin(), immagini_.end(),
                                   [](const auto& a, const auto& b) { return a.second.uso < b.second.uso; });
    immagini_.erase(oldest);
  }
  immagini_[tessera.chiave()] = {std::move(image), ++orologio_};
}
