#pragma once
// The base of every configuration asset: a small data-only record authored with the project, loaded
// once per run and shared by every component that refers to it. Derived assets add public fields; the
// base carries only the name the asset was authored under.

#include <string>
#include <utility>

namespace platform {

/// Copyable: a copy is a separate asset with the same name and values. Components refer to the
/// registry's asset by plain pointer, never to a copy, so that they share its run-time values.
class ConfigAsset {
public:
    ConfigAsset() = default;
    explicit ConfigAsset(std::string name) : name_(std::move(name)) {}
    ConfigAsset(const ConfigAsset&) = default;
    ConfigAsset(ConfigAsset&&) = default;
    ConfigAsset& operator=(const ConfigAsset&) = default;
    ConfigAsset& operator=(ConfigAsset&&) = default;
    virtual ~ConfigAsset() = default;

    /// The name the asset was authored under; empty for a newly made asset.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace platform
