#pragma once

#include <concepts>
#include <type_traits>

namespace game {

/// Marker a service class carries so the service registry picks it up:
///     class TimeService : public engine::Component, public IRegistrable {
///     public:
///         using Attribute = AutoRegisteredService;
/// A class needs both this marker and IRegistrable to be a service.
struct AutoRegisteredService {};

template <class T>
concept HasAutoRegisteredServiceAttribute = requires {
    typename T::Attribute;
}
&&std::same_as<typename T::Attribute, AutoRegisteredService>;

} // namespace game
