#pragma once

#include "vanto/table.h"

namespace pravu {

// The structure indexes that each company uses.
struct CompanyStructureTable : Table {
  CompanyStructureTable() : Table("TRC") {}
  Text COMPANIA{*this, "COMPANIA", 20};
  Text INDICE{*this, "INDICE", 20};
  Text INDJERARQUIA{*this, "INDJERARQUIA", 1};  // "1": choosing a code sets the codes of its child indexes
  Key TRCLLAVE{*this, "TRCLLAVE", {COMPANIA, INDICE}, Key::Primary};
};
extern thread_local CompanyStructureTable TRC;

// Definitions of the structure indexes.
struct StructureTable : Table {
  StructureTable() : Table("DTR") {}
  Text INDICE{*this, "INDICE", 20};
  Text PROMPT{*this, "PROMPT", 20};  // the name that users see
  Short IND_CIA{*this, "IND_CIA"};   // not 0: each company has its own codes
  Key DTRLLAVE{*this, "DTRLLAVE", {INDICE}, Key::Primary};
};
extern thread_local StructureTable DTR;

// Structure codes shared by all companies.
struct SharedCodeTable : Table {
  SharedCodeTable() : Table("DTS") {}
  Text INDICE{*this, "INDICE", 20};
  Text CODIGO{*this, "CODIGO", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 150};
  Key DTSLLAVE{*this, "DTSLLAVE", {INDICE, CODIGO}, Key::Primary};
  Key DTSLLAVE1{*this, "DTSLLAVE1", {INDICE, DESCRIPCION}};
};
extern thread_local SharedCodeTable DTS;

// Each company's own structure codes.
struct CompanyCodeTable : Table {
  CompanyCodeTable() : Table("DTX") {}
  Text INDICE{*this, "INDICE", 20};
  Text CODIGO{*this, "CODIGO", 20};
  Text COMPANIA{*this, "COMPANIA", 20};
  Text DESCRIPCION{*this, "DESCRIPCION", 150};
  Key DTXLLAVE{*this, "DTXLLAVE", {INDICE, COMPANIA, CODIGO}, Key::Primary};
  Key DTXLLAVE1{*this, "DTXLLAVE1", {INDICE, COMPANIA, DESCRIPCION}};
};
extern thread_local CompanyCodeTable DTX;

// The hierarchy of structure codes, from parent to child.
struct StructureLinkTable : Table {
  StructureLinkTable() : Table("DTUP") {}
  Text COMPANIA{*this, "COMPANIA", 20};
  Text INDICEPAPA{*this, "INDICEPAPA", 20};
  Text CODIGOPAPA{*this, "CODIGOPAPA", 20};
  Text INDICE{*this, "INDICE", 20};
  Text CODIGO{*this, "CODIGO", 20};
  Key DTUPLLAVE{*this, "DTUPLLAVE", {COMPANIA, INDICEPAPA, CODIGOPAPA}};
};
extern thread_local StructureLinkTable DTUP;

}  // namespace pravu
