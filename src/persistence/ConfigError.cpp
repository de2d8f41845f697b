/*
 * Joins file, field and problem into the message and keeps file and field separately.
 */
#include "persistence/ConfigError.h"

#include <utility>

namespace volley {

namespace {

std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}

}  // namespace

// The base is built first, so Compose reads both strings before they are moved.
ConfigError::ConfigError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(Compose(file, field, problem)), file_(std::move(file)), field_(std::move(field)) {}

}  // namespace volley
