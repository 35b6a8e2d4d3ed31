#include "runtime/storage/SharedObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/storage/StorageError.h"

namespace rt {
namespace {

// Far beyond any record the content keeps; a bigger file is not read into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
constexpr size_t kMaxNameLength = 64;

std::string& directoryOverride() {
  static std::string dir;
  return dir;
}

std::map<std::string, std::weak_ptr<SharedObject>>& openRecords() {
  static std::map<std::string, std::weak_ptr<SharedObject>> records;
  return records;
}

QJsonValue toJson(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null:
      return QJsonValue(QJsonValue::Null);
    case Value::Type::Boolean:
      return v.toBoolean();
    case Value::Type::Number:
      // JSON has no NaN or infinities: they are kept as null.
      return std::isfinite(v.toNumber()) ? QJsonValue(v.toNumber()) : QJsonValue(QJsonValue::Null);
    case Value::Type::String:
      return QString::fromStdString(v.toString());
    case Value::Type::Object: {
      QJsonObject o;
      for (const auto& m : v.members()) o.insert(QString::fromStdString(m.key), toJson(m.value));
      return o;
    }
  }
  return {};
}

Value fromJson(const QJsonValue& j, const std::string& where) {
  switch (j.type()) {
    case QJsonValue::Null:
      return {};
    case QJsonValue::Bool:
      return j.toBool();
    case QJsonValue::Double:
      return j.toDouble();
    case QJsonValue::String:
      return j.toString().toStdString();
    case QJsonValue::Object: {
      Value v = Value::object();
      const QJsonObject o = j.toObject();
      for (auto it = o.begin(); it != o.end(); ++it)
        v[it.key().toStdString()] = fromJson(it.value(), where);
      return v;
    }
    default:
      throw StorageError(where + " holds a list or other value that a record cannot keep");
  }
}

}  // namespace

bool SharedObject::isValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

void SharedObject::setDirectory(const std::string& directory) {
  directoryOverride() = directory;
}

std::string SharedObject::directory() {
  if (!directoryOverride().empty()) return directoryOverride();
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base).filePath("varnholt/shared").toStdString();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
  // The name comes from content: it must never reach outside the records' folder.
  if (!isValidName(name)) throw StorageError("\"" + name + "\" is not a valid record name");
  const std::string path = QDir(QString::fromStdString(directory()))
                               .filePath(QString::fromStdString(name) + ".json")
                               .toStdString();
  auto& records = openRecords();
  std::erase_if(records, [](const auto& entry) { return entry.second.expired(); });
  if (auto open = records[path].lock()) return open;
  std::shared_ptr<SharedObject> record(new SharedObject(name, path));
  record->read();
  records[path] = record;
  return record;
}

void SharedObject::read() {
  const QString file = QString::fromStdString(path_);
  const QFileInfo info(file);
  if (!info.exists()) return;
  if (!info.isFile()) throw StorageError(path_ + " is not a file");
  if (info.size() > kMaxFileSize) throw StorageError(path_ + " is too large to be a record");
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    throw StorageError("cannot read " + path_ + ": " + in.errorString().toStdString());
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError)
    throw StorageError("cannot read " + path_ + ": " + in.errorString().toStdString());
  data = parse(std::string_view(bytes.constData(), size_t(bytes.size())), path_);
}

Value SharedObject::parse(std::string_view bytes, const std::string& where) {
  QJsonParseError error{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(bytes.data(), qsizetype(bytes.size())), &error);
  if (error.error != QJsonParseError::NoError)
    throw StorageError(where + " is corrupt: " + error.errorString().toStdString());
  if (!doc.isObject()) throw StorageError(where + " is corrupt: it holds no object");
  return fromJson(doc.object(), where);
}

std::string SharedObject::format(const Value& data) {
  return QJsonDocument(toJson(data).toObject()).toJson(QJsonDocument::Indented).toStdString();
}

SharedObject::FlushStatus SharedObject::flush() {
  if (!data.isObject()) throw StorageError("the record \"" + name_ + "\" is not an object");
  const QString file = QString::fromStdString(path_);
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir().mkpath(folder))
    throw StorageError("cannot create the folder " + folder.toStdString());
  const QByteArray bytes = QByteArray::fromStdString(format(data));
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    throw StorageError("cannot write " + path_ + ": " + out.errorString().toStdString());
  // A short write on a full disk can pass unreported through the buffered writes: the
  // temporary file's size is what tells before it replaces the stored one.
  if (out.write(bytes) != bytes.size() || !out.flush() || out.size() != bytes.size()) {
    const std::string reason =
        out.error() != QFileDevice::NoError ? out.errorString().toStdString() : "the disk is full";
    out.cancelWriting();
    throw StorageError("cannot write " + path_ + ": " + reason);
  }
  if (!out.commit())
    throw StorageError("cannot write " + path_ + ": " + out.errorString().toStdString());
  return FlushStatus::Flushed;
}

}  // namespace rt
