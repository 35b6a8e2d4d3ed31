/*
 * Binds one named shared object at a time and exposes its tree through data, which is usable only
 * after bind() succeeds. close() flushes and unbinds, while destroy() just unbinds.
 */
#include "engine/system/OrbSave.h"

#include "engine/OrbG.h"
#include "runtime/storage/StorageError.h"

bool OrbSave::bind(const std::string& recordName) {
  // Drops any earlier record first, so a failed bind leaves nothing bound.
  destroy();
  try {
    _sharedObject = rt::SharedObject::getLocal(recordName);
  } catch (const rt::StorageError&) {
    OrbG::log("ERROR: There was a problem binding to\nthe shared object data from OrbSave.");
    destroy();
    return false;
  }
  name = recordName;
  data = &_sharedObject->data;
  return true;
}

int32_t OrbSave::flush() {
  if (!_sharedObject) return ERROR;
  try {
    if (_sharedObject->flush() == rt::SharedObject::FlushStatus::Pending) {
      OrbG::log("ORBWICK: OrbSave is requesting extra storage space.");
      return PENDING;
    }
  } catch (const rt::StorageError&) {
    OrbG::log("ERROR: There was a problem flushing\nthe shared object data from OrbSave.");
    return ERROR;
  }
  return SUCCESS;
}

bool OrbSave::close() {
  // Flushed before destroy() releases the object; a pending write counts as not saved.
  const int32_t status = flush();
  destroy();
  return status == SUCCESS;
}

void OrbSave::destroy() {
  _sharedObject.reset();
  data = nullptr;
  name.clear();
}
