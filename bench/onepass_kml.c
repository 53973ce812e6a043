/* The yardstick for pintara-kml: a one-pass C writer of the same bytes for
 * the default options with decimal points (single points, ground level, one
 * colour "verde"), reading a TAB table "Nome, Lat, Lon" of plain numbers.
 * It knows nothing of escaping, roles or encodings, so it is as fast as such
 * a conversion can be. Usage: onepass_kml HEAD TABLE OUT, where HEAD holds
 * the document up to the folder's contents. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void put(FILE* out, const char* s, size_t n) { fwrite(s, 1, n, out); }
#define PUTS(out, lit) put(out, lit, sizeof(lit) - 1)

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: onepass_kml HEAD TABLE OUT\n");
    return 2;
  }
  FILE* head = fopen(argv[1], "rb");
  FILE* in = fopen(argv[2], "rb");
  FILE* out = fopen(argv[3], "wb");
  if (!head || !in || !out) return 1;
  static char buffer[1 << 16];
  setvbuf(out, NULL, _IOFBF, 1 << 22);
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, head)) > 0) put(out, buffer, n);

  char* line = NULL;
  size_t cap = 0;
  ssize_t len = getline(&line, &cap, in); /* header */
  while ((len = getline(&line, &cap, in)) > 0) {
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = 0;
    char* lat = strchr(line, '\t');
    if (!lat) continue;
    *lat++ = 0;
    char* lon = strchr(lat, '\t');
    if (!lon) continue;
    *lon++ = 0;
    size_t latn = strlen(lat), lonn = strlen(lon);
    PUTS(out, "<Placemark>\r\n<name></name>\r\n<LookAt>\r\n<longitude>");
    put(out, lon, lonn);
    PUTS(out, "</longitude>\r\n<latitude>");
    put(out, lat, latn);
    PUTS(out,
         "</latitude>\r\n<altitude>0</altitude>\r\n<heading>0</heading>\r\n<tilt>0</tilt>\r\n"
         "<range>500</range>\r\n<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>\r\n"
         "</LookAt>\r\n<styleUrl>#m_ylw-Verde</styleUrl>\r\n<Point>\r\n"
         "<gx:drawOrder>1</gx:drawOrder>\r\n<extrude>0</extrude>\r\n<coordinates>");
    put(out, lon, lonn);
    PUTS(out, ",");
    put(out, lat, latn);
    PUTS(out, ",0</coordinates>\r\n</Point>\r\n</Placemark>\r\n");
  }
  PUTS(out, "</Folder>\r\n</Document>\r\n</kml>\r\n");
  free(line);
  return fclose(out) == 0 ? 0 : 1;
}
