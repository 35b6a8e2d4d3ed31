#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/storage/SharedObject.h"
#include "runtime/storage/Value.h"

// A saved-data record kept between runs: bind it to a name, change `data` in place, then
// close() to write it out or destroy() to let it go unwritten. Failures go to the log and
// come back as false; the stored file is never left half-written.
class OrbSave {
 public:
  static constexpr int32_t SUCCESS = 0;
  static constexpr int32_t PENDING = 1;
  static constexpr int32_t ERROR = 2;

  // The bound record's tree; none while unbound.
  rt::Value* data = nullptr;
  std::string name;

  bool bind(const std::string& name);
  // True only when the data was written at once; unbinds either way.
  bool close();
  void destroy();

 private:
  int32_t flush();

  std::shared_ptr<rt::SharedObject> _sharedObject;
};
