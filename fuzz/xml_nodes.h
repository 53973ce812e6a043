#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

#include "check.h"

// What the fuzz targets look up in a document libxml2 has read.
namespace xml_nodes {

inline std::vector<xmlNode*> children(xmlNode* parent, std::string_view name) {
  std::vector<xmlNode*> found;
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(child->name)) {
      found.push_back(child);
    }
  }
  return found;
}

// The first child of that name, which must be there.
inline xmlNode* child(xmlNode* parent, std::string_view name) {
  auto found = children(parent, name);
  FUZZ_CHECK(!found.empty());
  return found.front();
}

inline std::string content(xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string result = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return result;
}

}  // namespace xml_nodes
