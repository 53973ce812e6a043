#pragma once

#include <string>
#include <vector>

#include "import/dbf_encoding.h"

// The GPS and GIS files measured against input_limits.h before GDAL opens
// them; each check throws Error("Cannot read file "<path>". <reason>").
namespace import {

// A KML file, or each KML document of a KMZ archive (the archive measured
// first): nesting, placemarks and the memory libkml would take for them.
// The documents measured, as GDAL names them.
std::vector<std::string> checkKmlLimits(const std::string& path, bool zipped);
// The nesting of a GPX file's elements.
void checkGpxLimits(const std::string& path);
// The nesting of a GeoJSON file, texts included (a "crs" may hold PROJJSON).
void checkGeoJsonLimits(const std::string& path);
// A Shapefile is its .shp, .shx and .dbf together, with one attribute
// record per shape; its .prj, when it has one, small and shallow enough.
void checkShapefile(const std::string& path);
// What a Shapefile says of its attribute table's encoding: its .cpg, in
// either case of extension, and its .dbf's language driver byte.
DbfEncoding shapefileEncoding(const std::string& path);

}  // namespace import
