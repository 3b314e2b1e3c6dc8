// The persister contract: one record type, one file. The persister registry (GamePersisters) finds every
// persister below its node, initialises them all at start-up and saves them all on request; the
// persister owns its record, the registry owns the serializer it passes in.
#pragma once

#include "mirovan/serialization/data_serializer.h"

namespace Mirovan::Serialization {

class GamePersisters;

template <class T = void>
class IPersister;

// The persister itself, whatever record it keeps.
template <>
class IPersister<void> {
public:
    virtual ~IPersister() = default;
    // Writes the persister's record to its file.
    virtual void Save(IDataSerializer& serializer) = 0;
    // Puts the record back to its defaults.
    virtual void Reset(IDataSerializer& serializer) = 0;
    // Loads the record from its file, or creates the defaults when there is none.
    virtual void Init(IDataSerializer& serializer) = 0;
    // Every persister has been initialised.
    virtual void StartPersister(GamePersisters& persisters) = 0;
};

// Names the record type a persister keeps; no operations of its own.
template <class T>
class IPersister : public virtual IPersister<void> {
public:
    using RecordType = T;
};

}  // namespace Mirovan::Serialization
