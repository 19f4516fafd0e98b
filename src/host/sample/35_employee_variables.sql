INSERT INTO VEP (VARIABLE_, TP_VARIABLE, DESCRIPCION, DLL_LIQ) VALUES
  ('Dependientes', 'Numerica', 'Personas a cargo para la retención', 'RETFT'),
  ('ExamenMedico', 'Fecha', 'Último examen médico ocupacional', ''),
  ('Firma', 'Imagen', 'Firma para los certificados laborales', ''),
  ('MetaVentas', 'Numerica', 'Meta mensual de ventas', 'COMIS'),
  ('TallaDotacion', 'Alfanumerica', 'Tallas de camisa y calzado', '');

-- A date is its day number: 81483 is 31 January 2024.
INSERT INTO EMV (VARIABLE_, EMPLEADO, DATO) VALUES
  ('Dependientes', '1001', '2'), ('Dependientes', '1002', '3'), ('Dependientes', '1004', '1'),
  ('ExamenMedico', '1006', '81483'), ('ExamenMedico', '1007', '81483'), ('ExamenMedico', '1008', '81490'),
  ('ExamenMedico', '1009', '81302'), ('ExamenMedico', '1011', '81365'), ('ExamenMedico', '1012', '81462'),
  ('Firma', '1001', 'firmas/1001.jpg'), ('Firma', '1003', 'firmas/1003.jpg'),
  ('MetaVentas', '1004', '85000000'), ('MetaVentas', '1005', '60000000'),
  ('TallaDotacion', '1006', 'L / 41'), ('TallaDotacion', '1007', 'M / 40'), ('TallaDotacion', '1008', 'XL / 43'),
  ('TallaDotacion', '1009', 'S / 36'), ('TallaDotacion', '1010', 'M / 37'), ('TallaDotacion', '1011', 'L / 42');
UPDATE EMV SET DOCTO_IDENT = (SELECT DOCTO_IDENT FROM EMP WHERE EMP.EMPLEADO = EMV.EMPLEADO);
